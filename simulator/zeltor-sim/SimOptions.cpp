/*
 * Parses the simulator's command line into ParsedOptions, which holds the settings together with
 * an outcome, a message and a baud rate. parseOptions declares the text options, the numeric lung
 * and reading options and the fault options, then checks in turn for a parse error, for help and
 * for stray positional arguments. After that it applies and validates each group of options. The
 * first invalid value ends parsing with the Error outcome and a message; settings applied before
 * that point stay in the returned copy. Defaults are whatever SimulatorSettings starts with, and
 * the numeric options show those defaults in their help text.
 */
#include "SimOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace simulator {

namespace {

// A numeric option and the setting it fills.
struct NumberOption {
    QCommandLineOption option;
    // Points into parsed.settings and is written only within parseOptions, while that object is
    // alive.
    double* target;
};

// Returns nothing when the whole text is not a number, for example "12abc"; the number is read in
// the C locale.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Frame numbers from 0 and ranges of them, separated by commas: "4,9-17".
std::optional<std::set<int64_t>> frameNumbers(const QString& text)
{
    // Each comma-separated part must be digits or digits-digits with no signs or spaces, so an
    // empty part such as the one after "4," fails the match.
    static const QRegularExpression numberOrRange(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    // Caps the width of one range: "0-999999" gives a million frames and is accepted, while
    // "0-1000000" is refused.
    constexpr int64_t kMostFrames = 1'000'000;
    std::set<int64_t> frames;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = numberOrRange.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        bool firstOk = false;
        bool lastOk = true;
        // Digit runs too long for int64 make toLongLong report failure, and the text is then
        // refused.
        const int64_t first = match.captured(1).toLongLong(&firstOk);
        const int64_t last = match.hasCaptured(2) ? match.captured(2).toLongLong(&lastOk) : first;
        // A reversed range such as "9-4" is refused.
        if (!firstOk || !lastOk || last < first || last - first >= kMostFrames)
            return std::nullopt;
        // Overlapping or repeated numbers collapse because frames is a set.
        for (int64_t frame = first; frame <= last; ++frame)
            frames.insert(frame);
    }
    return frames;
}

} // namespace

ParsedOptions parseOptions(const QStringList& arguments)
{
    ParsedOptions parsed;
    SimulatorSettings& s = parsed.settings;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated Zeltor instrument on a pseudo terminal. Prints the terminal's device path and "
        "serves it until it is stopped with SIGTERM, SIGINT or SIGHUP."));
    const QCommandLineOption help = parser.addHelpOption();

    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Instrument model."), QStringLiteral("text"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Serial number."), QStringLiteral("text"));
    const QCommandLineOption firmware(QStringLiteral("firmware"),
        QStringLiteral("Firmware version major.minor; a major below 3 streams 16-bit frames."), QStringLiteral("version"));
    const QCommandLineOption operatorName(QStringLiteral("operator"), QStringLiteral("Operator setting."), QStringLiteral("text"));
    const QCommandLineOption establishment(QStringLiteral("establishment"), QStringLiteral("Establishment setting."), QStringLiteral("text"));
    const QCommandLineOption withhold(QStringLiteral("withhold"),
        QStringLiteral("Swallow this command (* for every one): no effect, no reply."), QStringLiteral("command"));
    const QCommandLineOption errm(QStringLiteral("errm"),
        QStringLiteral("Refuse this command (* for every one) with ERRM and the error number (default 6001)."),
        QStringLiteral("command[=number]"));
    const QCommandLineOption garbageBefore(QStringLiteral("garbage-before"),
        QStringLiteral("Send the garbage bytes before every reply to this command (* for every one)."), QStringLiteral("command"));
    const QCommandLineOption garbageEvery(QStringLiteral("garbage-every"),
        QStringLiteral("Send the garbage bytes every so many milliseconds."), QStringLiteral("ms"));
    const QCommandLineOption garbageBytes(QStringLiteral("garbage-bytes"),
        QStringLiteral("The garbage bytes in hexadecimal (default A55A00FF)."), QStringLiteral("hex"));
    const QCommandLineOption loseStreamByte(QStringLiteral("lose-stream-byte"),
        QStringLiteral("Lose the byte at this offset (from 0) of every result stream."), QStringLiteral("offset"));
    const QCommandLineOption loseFrames(QStringLiteral("lose-frames"),
        QStringLiteral("Lose these result frames (from 0) of every result stream whole, never its stop frame; "
                       "numbers and ranges such as 4,9-17."),
        QStringLiteral("frames"));
    const QCommandLineOption garbageInStream(QStringLiteral("garbage-in-stream"),
        QStringLiteral("Send the garbage bytes inside every result stream, before the byte at this offset (from 0)."),
        QStringLiteral("offset"));
    const QCommandLineOption silentAfter(QStringLiteral("silent-after"),
        QStringLiteral("Every result stream falls silent this many milliseconds after its start, without a stop frame."),
        QStringLiteral("ms"));
    const QCommandLineOption stopSignalAfter(QStringLiteral("stop-signal-after"),
        QStringLiteral("The operator stops every test on the instrument this many milliseconds after its start: "
                       "one 'X' frame ends the stream."),
        QStringLiteral("ms"));
    const QCommandLineOption baud(QStringLiteral("baud"),
        QStringLiteral("Send at the pace of a serial line of this many baud, 11 bits a character (default: at once)."),
        QStringLiteral("rate"));
    // Options appear in the help text in the order they are added, so this first group is listed
    // before the numeric options and the fault options.
    parser.addOptions({model, serial, firmware, operatorName, establishment, stopSignalAfter, baud});

    std::vector<NumberOption> numbers;
    // The description formats target's current value, which is its built-in default because this
    // runs before parsing.
    const auto addNumber = [&](const char* name, const char* description, double& target) {
        numbers.push_back({QCommandLineOption(QString::fromLatin1(name),
                                              QStringLiteral("%1 (default %2).").arg(QString::fromLatin1(description)).arg(target),
                                              QStringLiteral("number")),
                           &target});
        // The parser keeps its own copy of the option, and the vector's copy is used afterwards
        // only to look it up by name.
        parser.addOption(numbers.back().option);
    };
    addNumber("rate", "Breath rate, breaths per minute", s.lung.rateBpm);
    addNumber("tidal-volume", "Tidal volume, l", s.lung.tidalVolumeL);
    addNumber("ie-ratio", "The n of the I:E ratio 1:n", s.lung.ieRatio);
    addNumber("hold", "Inspiratory hold, s", s.lung.inspiratoryHoldS);
    addNumber("peep", "PEEP, cmH2O", s.lung.peepCmH2O);
    addNumber("compliance", "Lung compliance, ml/cmH2O", s.lung.complianceMlPerCmH2O);
    addNumber("resistance", "Airway resistance, cmH2O/(l/s)", s.lung.resistanceCmH2OPerLps);
    addNumber("temperature", "Gas temperature, C", s.lung.temperatureC);
    addNumber("oxygen", "Oxygen level, %", s.lung.oxygenPercent);
    addNumber("atmospheric", "Atmospheric pressure, hPa", s.lung.atmosphericHPa);
    addNumber("pressure", "Pressure of the pressure test and start pressure of the leakage test, cmH2O", s.readings.pressureCmH2O);
    addNumber("leak-rate", "Leak rate of the leakage test, cmH2O/s", s.readings.leakRateCmH2OPerS);
    addNumber("flow", "Flow of the flow test, ml/s", s.readings.flowMlPerS);
    addNumber("high-pressure", "Pressure of the high-pressure test, cmH2O", s.readings.highPressureCmH2O);
    const QCommandLineOption bitErrors(QStringLiteral("bit-errors"),
        QStringLiteral("Flip one bit in this percentage of the bytes of every result stream, at random places."),
        QStringLiteral("percent"));
    const QCommandLineOption lostBytes(QStringLiteral("lost-bytes"),
        QStringLiteral("Lose this percentage of the bytes of every result stream, at random places."),
        QStringLiteral("percent"));
    const QCommandLineOption doubledBytes(QStringLiteral("doubled-bytes"),
        QStringLiteral("Send this percentage of the bytes of every result stream twice, at random places."),
        QStringLiteral("percent"));
    parser.addOptions({withhold, errm, garbageBefore, garbageEvery, garbageBytes, loseStreamByte, loseFrames,
                       garbageInStream, silentAfter, bitErrors, lostBytes, doubledBytes});

    // Returns a copy of parsed marked as an error, so settings already written in the copy stay as
    // they were.
    const auto fail = [&parsed](const QString& message) {
        parsed.outcome = ParsedOptions::Outcome::Error;
        parsed.message = message;
        return parsed;
    };

    // Fails on unknown options and on options that are missing their value.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        parsed.outcome = ParsedOptions::Outcome::Help;
        parsed.message = parser.helpText();
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));

    // Writes only when the option was given, so an option that is left out keeps its default.
    const auto take = [&parser](const QCommandLineOption& option, QString& target) {
        if (parser.isSet(option))
            target = parser.value(option);
    };
    take(model, s.identity.model);
    take(serial, s.identity.serialNumber);
    take(firmware, s.identity.firmwareVersion);
    take(operatorName, s.operatorName);
    take(establishment, s.establishment);
    take(withhold, s.faults.withholdReplyTo);
    take(garbageBefore, s.faults.garbageBeforeReplyTo);

    // All numeric overrides are applied before the lung check below, so that check sees the final
    // combination.
    for (const NumberOption& n : numbers) {
        if (!parser.isSet(n.option))
            continue;
        const std::optional<double> value = number(parser.value(n.option));
        if (!value)
            return fail(QStringLiteral("--%1 needs a number, not \"%2\"").arg(n.option.names().first(), parser.value(n.option)));
        *n.target = *value;
    }
    // The lung settings are checked as a whole because their values constrain each other.
    if (const QString problem = lungSettingsProblem(s.lung); !problem.isEmpty())
        return fail(QStringLiteral("Lung settings: %1").arg(problem));

    if (parser.isSet(errm)) {
        // "XYZ=7" splits into a command and a number. "XYZ" keeps the default number, while "=7"
        // (empty command), "XYZ=" (no digits) and "XYZ=1=2" (too many parts) are refused.
        const QStringList parts = parser.value(errm).split(QLatin1Char('='));
        bool ok = true;
        s.faults.errmFor = parts[0];
        if (parts.size() > 1)
            s.faults.errmNumber = parts[1].toInt(&ok);
        if (parts.size() > 2 || !ok || s.faults.errmFor.isEmpty())
            return fail(QStringLiteral("--errm needs a command, optionally followed by = and an error number"));
    }
    if (parser.isSet(baud)) {
        bool ok = false;
        // The baud rate is stored on parsed rather than in the settings, and must be at least 1.
        parsed.baudRate = parser.value(baud).toInt(&ok);
        if (!ok || parsed.baudRate < 1)
            return fail(QStringLiteral("--baud needs a whole number above 0"));
    }
    // Each pair links an option to the millisecond setting it fills, so all three share one check
    // that the value is a whole number of at least 1.
    for (const auto& [option, target] : {std::pair{&garbageEvery, &s.faults.garbageEveryMs},
                                         std::pair{&silentAfter, &s.faults.silentAfterMs},
                                         std::pair{&stopSignalAfter, &s.stopSignalAfterMs}}) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        *target = parser.value(*option).toInt(&ok);
        if (!ok || *target < 1)
            return fail(QStringLiteral("--%1 needs a whole number of milliseconds above 0").arg(option->names().first()));
    }
    // Byte offsets are int64 and may be 0, meaning the first byte of the stream.
    for (const auto& [option, target] : {std::pair{&loseStreamByte, &s.faults.loseStreamByte},
                                         std::pair{&garbageInStream, &s.faults.garbageBeforeStreamByte}}) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        *target = parser.value(*option).toLongLong(&ok);
        if (!ok || *target < 0)
            return fail(QStringLiteral("--%1 needs a whole number of bytes from 0 on").arg(option->names().first()));
    }
    if (parser.isSet(loseFrames)) {
        const std::optional<std::set<int64_t>> frames = frameNumbers(parser.value(loseFrames));
        if (!frames)
            return fail(QStringLiteral("--lose-frames needs frame numbers from 0 or ranges such as 9-17, "
                                       "separated by commas"));
        // Replaces any default set entirely with the parsed frame numbers.
        s.faults.loseStreamFrames = *frames;
    }
    for (const auto& [option, target] : {std::pair{&bitErrors, &s.faults.bitErrorShare},
                                         std::pair{&lostBytes, &s.faults.lostByteShare},
                                         std::pair{&doubledBytes, &s.faults.doubledByteShare}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<double> percent = number(parser.value(*option));
        // The limits 0 and 100 are accepted, and the value is stored as a share: 2.5 % becomes
        // 0.025.
        if (!percent || *percent < 0.0 || *percent > 100.0)
            return fail(QStringLiteral("--%1 needs a percentage from 0 to 100").arg(option->names().first()));
        *target = *percent / 100.0;
    }
    if (parser.isSet(garbageBytes)) {
        // Needs at least one pair and an even number of digits, so "A5F" is refused.
        static const QRegularExpression hexPairs(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
        const QString hex = parser.value(garbageBytes);
        if (!hexPairs.match(hex).hasMatch())
            return fail(QStringLiteral("--garbage-bytes needs pairs of hexadecimal digits"));
        s.faults.garbage = QByteArray::fromHex(hex.toLatin1());
    }
    return parsed;
}

} // namespace simulator

/*
 * Gathers the program's bytes across calls and answers each command once its carriage return
 * arrives, then sends any bursts whose time has come.
 */
#include "PtyInstrument.h"

void PtyInstrument::serve(int waitMs)
{
    m_unfinished += m_pty.readWaiting(waitMs);
    for (qsizetype end = m_unfinished.indexOf('\r'); end >= 0; end = m_unfinished.indexOf('\r')) {
        // "$IREM\r" gives "IREM"; a shorter frame gives a shorter name.
        const QByteArray command = m_unfinished.mid(1, 4);
        m_unfinished.remove(0, end + 1);
        if (command == "IREM")
            m_pty.write("$irem,Zeltor VT,ZT-100234,3.01\r");
        else if (command == "STST")
            m_sinceStart.start();
        else if (command != "ATST")
            m_pty.write("$" + command.toLower() + "\r");
    }
    // Burst i goes out once i times the interval has passed since STST: with 200 ms, burst 0 goes
    // at once and burst 3 at 600 ms or later.
    for (; m_sinceStart.isValid() && m_sent < m_bursts.size()
           && m_sinceStart.elapsed() >= static_cast<qint64>(m_sent) * m_intervalMs;
         ++m_sent)
        m_pty.write(m_bursts[m_sent]);
}

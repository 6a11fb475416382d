/*
 * Finds the host's identifier for this product's instrument in the sequence's instrument list,
 * matching on serial number among entries of this product type only. If no entry matches, the
 * instrument is given this type with the next free identifier and added to the list. Any failure,
 * or a missing list or instrument, returns 0.
 */
#include "elements/InstrumentIdentifier.h"

#include "Instruments.h"
#include "Product.h"
#include "RunContext.h"

#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

int32_t instrumentIdentifier(const std::shared_ptr<Nelvar::ITestSequence>& sequence,
                             const std::shared_ptr<Nelvar::IInstrumentInfo>& instrument)
{
    int32_t id = 0;
    // A failure ends the search; id keeps 0 unless the final assignment was already reached.
    com::untilFirstFailure([&] {
        const auto instruments = com::required(sequence).Instruments();
        if (!instruments || !instrument)
            return;
        const QString serial = instrument->SerialNo();
        // Becomes one past the highest identifier among this product's entries. For example,
        // entries with IDs 1 and 4 give 5; gaps are not reused, and other types' IDs are ignored.
        int32_t candidate = 1;
        // Positions in the host list run from 1 to Count inclusive.
        for (int32_t position = 1; position <= instruments->Count(); ++position) {
            const auto entry = instruments->Item(position);
            if (!entry || entry->TypeName() != Zeltor::kProduct)
                continue;
            if (entry->SerialNo() == serial) {
                id = entry->ID();
                return;
            }
            if (candidate <= entry->ID())
                candidate = entry->ID() + 1;
        }
        // This is reached only when no entry of this type has the same serial number.
        instrument->SetType(Zeltor::kProduct, candidate);
        instruments->Add(instrument);
        id = candidate;
    });
    return id;
}

} // namespace ZeltorTests

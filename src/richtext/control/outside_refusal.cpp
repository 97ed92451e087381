#include "richtext/control/outside_refusal.h"

#include "platform/dialogs.h"

namespace outside_refusal {

void tell(platform::ClipboardTransfer::Outcome outcome, const Wording &wording)
{
    using Outcome = platform::ClipboardTransfer::Outcome;
    switch (outcome) {
    case Outcome::Incomplete:
        platform::dialogs().message(QStringLiteral("%1 kam unvollständig an und wurde nicht eingefügt.").arg(wording.subject),
                                    wording.again);
        break;
    case Outcome::BeyondLimit:
        platform::dialogs().message(QStringLiteral("%1 ist zu groß und wurde nicht eingefügt.").arg(wording.subject));
        break;
    case Outcome::OutOfTime:
        platform::dialogs().message(QStringLiteral("%1 kam nicht innerhalb von %2 Sekunden und wurde nicht eingefügt.")
                                        .arg(wording.subject)
                                        .arg(platform::ClipboardTransfer::kSeconds),
                                    wording.slowSource);
        break;
    default:
        break;
    }
}

} // namespace outside_refusal

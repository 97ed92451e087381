/*
 * Maps a failed transfer's outcome to a German message and an explanation, built from the caller's
 * wording.
 */
#include "richtext/control/outside_refusal.h"

namespace outside_refusal {

std::optional<Message> message(platform::ClipboardTransfer::Outcome outcome, const Wording &wording)
{
    using Outcome = platform::ClipboardTransfer::Outcome;
    switch (outcome) {
    case Outcome::Incomplete:
        return Message{QStringLiteral("%1 kam unvollständig an und wurde nicht eingefügt.").arg(wording.subject), wording.again};
    case Outcome::BeyondLimit:
        // Wording has no advice for this case, so the explanation stays empty.
        return Message{QStringLiteral("%1 ist zu groß und wurde nicht eingefügt.").arg(wording.subject), QString()};
    case Outcome::OutOfTime:
        // The subject is filled in before the seconds, so it must not contain a place marker such
        // as %1 itself.
        return Message{QStringLiteral("%1 kam nicht innerhalb von %2 Sekunden und wurde nicht eingefügt.")
                           .arg(wording.subject)
                           .arg(platform::ClipboardTransfer::kSeconds),
                       wording.slowSource};
    // An outcome not listed above gives no message, and so would a newly added one.
    default:
        return std::nullopt;
    }
}

} // namespace outside_refusal

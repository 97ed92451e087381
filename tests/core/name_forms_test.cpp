/*
 * Runs a table of names through the four functions that build display and sort forms, and compares
 * each result with the text expected in the same row. The functions take plain strings and share
 * no state here, so rows can be added in any order.
 */
#include "core/name_forms.h"


#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char *surname;
    const char *firstName;
    const char *schoolClass;
    const char *withInitial;    // SchuelerName
    const char *withClass;      // SchuelerName2
    const char *withFirstName;  // SchuelerName3
    const char *sortForm;       // SchuelerName4
};

TEST(NameForms, PrefixesAreShortenedInFrontOrPutBehindTheSurname)
{
    // The longer prefix has to win: shortening only "von" would turn "von der Heide" into "v.der
    // Heide". Case does not matter, but the prefix must be a word of its own, so "Vonhoff" stays
    // whole. An empty first name still leaves the comma, and the initial form its full stop.
    const NameCase cases[] = {
        {"von der Heide", "Anna", "9a", "v.d.Heide, A.", "v.d.Heide, Anna (9a)", "v.d.Heide, Anna", "Heide, v.d., Anna"},
        {"von Berg", "Karl", "9b", "v.Berg, K.", "v.Berg, Karl (9b)", "v.Berg, Karl", "Berg, v., Karl"},
        {"von Berg", "Karl", "", "v.Berg, K.", "v.Berg, Karl", "v.Berg, Karl", "Berg, v., Karl"},
        {"Von Stein", "Eva", "", "v.Stein, E.", "v.Stein, Eva", "v.Stein, Eva", "Stein, v., Eva"},
        {"VON DER Au", "Jo", "", "v.d.Au, J.", "v.d.Au, Jo", "v.d.Au, Jo", "Au, v.d., Jo"},
        {"Vonhoff", "Tim", "", "Vonhoff, T.", "Vonhoff, Tim", "Vonhoff, Tim", "Vonhoff, Tim"},
        {"Vondermann", "Ute", "", "Vondermann, U.", "Vondermann, Ute", "Vondermann, Ute", "Vondermann, Ute"},
        {"Meyer", "", "", "Meyer, .", "Meyer, ", "Meyer, ", "Meyer, "},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.surname);
        const QString surname = QString::fromUtf8(c.surname);
        const QString firstName = QString::fromUtf8(c.firstName);
        EXPECT_EQ(globalsModule::nameWithInitial(surname, firstName), QString::fromUtf8(c.withInitial));
        // An empty class drops the brackets as well.
        EXPECT_EQ(globalsModule::nameWithClass(surname, firstName, QString::fromUtf8(c.schoolClass)),
                  QString::fromUtf8(c.withClass));
        EXPECT_EQ(globalsModule::nameWithFirstName(surname, firstName), QString::fromUtf8(c.withFirstName));
        EXPECT_EQ(globalsModule::sortName(surname, firstName), QString::fromUtf8(c.sortForm));
    }
}

} // namespace

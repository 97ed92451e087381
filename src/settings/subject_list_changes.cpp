/*
 * Creates the announcer on the first call and returns that same object afterwards.
 */
#include "settings/subject_list_changes.h"

SubjectListChanges &SubjectListChanges::instance()
{
    static SubjectListChanges announcer;
    return announcer;
}

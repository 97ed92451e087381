// The student data check of the check and export window: its printout and the preview switch.

#include "statistik_kontrolle.h"

#include <QCheckBox>

void StatistikKontrolle::SchKontr_Action()
{
}

void StatistikKontrolle::AutoButton2_Action()
{
    CheckPrev_->setChecked(!CheckPrev_->isChecked());
}

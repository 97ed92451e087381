#include "platform/notice_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// The widest a notice comes, as a message box.
constexpr int WidestNotice = 480;

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);   // texts may come from files
    label->setText(text);
    label->setWordWrap(true);
    label->setVisible(!text.isEmpty());
    return label;
}

} // namespace

NoticeBox::NoticeBox(const QString &text, const QString &explanation, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    text_ = wrappedLabel(text, this);
    explanation_ = wrappedLabel(explanation, this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    button_ = buttons->button(QDialogButtonBox::Ok);
    connect(button_, &QAbstractButton::clicked, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    // Its size is the one it is given: the width it stands in, the height its text takes there.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(text_);
    layout->addWidget(explanation_);
    layout->addWidget(buttons);
    const QMargins margins = layout->contentsMargins();
    const int textWidth = std::max(fontMetrics().horizontalAdvance(text), fontMetrics().horizontalAdvance(explanation));
    const int width = std::min(textWidth + margins.left() + margins.right(), WidestNotice);
    resize(width, heightForWidth(width));
}

QString NoticeBox::text() const
{
    return text_->text();
}

QString NoticeBox::explanation() const
{
    return explanation_->text();
}

int NoticeBox::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

} // namespace platform

#pragma once

#include "richtext/model/ft_custom.h"

#include <QList>

// A small sample line graph inline in the text: its values (nominally 0 to 1) as a blue
// polyline over two axes, the mouse position while the mouse is over it, and the menu item
// "New Data". Kept in document XML as an "FTGraph" element with the values in "data".
class FTGraph : public FTCustom {
public:
    // New random values.
    FTGraph(RichTextControl *control, bool assignId);
    FTGraph(RichTextControl *control, const QList<double> &values, bool assignId);
    // Read from an "FTGraph" element.
    FTGraph(RichTextControl *control, const QDomElement &element, bool assignId);

    const QList<double> &data() const { return data_; }
    // A copy with its own copy of the values, at the default size.
    std::shared_ptr<FTObject> clone() override;

    bool Event_ConstructContextualMenu(QObject *baseMenuItem, int x, int y) override;
    bool Event_ContextualMenuAction(QObject *menuItem) override;
    int Event_GotFocus() override;
    void Event_LostFocus() override { updateContents(); }
    void Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override { updateContents(); }
    void Event_MouseExit() override { updateContents(); }
    void Event_MouseMove(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_OpenXML(const QDomElement &element) override;
    void Event_Paint(platform::Graphics &g, bool printing, double scale) override;
    void Event_Resize(platform::Graphics &g) override { drawGraph(g, false, 1.0); }
    void Event_Resized(platform::Graphics &g) override { drawGraph(g, false, 1.0); }
    bool Event_SaveXML(QXmlStreamWriter &writer) const override;
    void ScaleChanged(platform::Graphics &g) override;

    // The values as decimal texts joined by CR, in Base64.
    QString encodeData() const;
    // Appends the values of such a text; blank pieces are skipped, others not a number are 0.
    void decodeData(const QString &text);
    // 11 to 30 new random values in [0, 1).
    void generateData();
    void drawGraph(platform::Graphics &g, bool printing, double scale) const;

private:
    bool isReadOnly() const;

    QList<double> data_;
    int xPos_ = 0;
    int yPos_ = 0;
};

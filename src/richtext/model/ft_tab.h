#pragma once

#include "richtext/model/ft_object.h"

// One tab character; its width carries the line from its left edge to the tab stop that the
// paragraph's tab layout assigned to it.
class FTTab : public FTObject {
public:
    FTTab(RichTextControl *control, bool assignId);
    FTTab(RichTextControl *control, const QDomElement &element, bool assignId);

    // A new tab with this tab's attributes (a copied range shares no item with the document).
    std::shared_ptr<FTObject> clone() override;
    int getLength() const override { return 1; }
    void getRTF(RTFWriter &writer) const override;
    using FTObject::getRTF;
    QString getText(bool placeholder) const override;
    using FTObject::getText;
    void getXML(QXmlStreamWriter &writer) const override;
    int seekEndPosition(int first, int width) override { (void)first; (void)width; return 1; }

    double Event_Ascent(double scale) override;
    double Event_Height(double scale) override;
    void Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                               double top, double lineHeight, bool printing,
                               double scale) override;
    void Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                               double beforeSpace, double afterSpace, bool printing,
                               double scale) override;
    double Event_PartialWidth(int first, int last, double scale, double x) override;
    double Event_Width(double scale, double x) override;

    // The stop this tab reaches, in inches from the start of its line (layout state).
    void setTabPosition(double inches) { tabPosition_ = inches; }
    double getTabPosition() const { return tabPosition_; }

private:
    int drawnWidth(bool printing, double scale, int x, int left);

    double tabPosition_ = 0;
};

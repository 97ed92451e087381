#pragma once

#include "richtext/model/ft_custom.h"

// A link text shown underlined in blue; releasing the mouse on it opens its address.
class FTCustomHyperlink : public FTCustom {
public:
    FTCustomHyperlink(RichTextControl *control, const QString &font, int fontSize,
                      const QString &displayText, const QString &url);
    // Built by the host from an "FTCustomHyperlink" element; a malformed "data" attribute
    // gives the defaults and the element still loads.
    FTCustomHyperlink(RichTextControl *control, const QDomElement &element, bool assignId);

    QString displayText;
    QString font;
    int fontSize = 12;
    QString url;

    std::shared_ptr<FTObject> clone() override;
    bool isResizable() const override { return false; }

    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseUp(int x, int y) override;
    void Event_OpenXML(const QDomElement &element) override;
    void Event_Paint(platform::Graphics &g, bool printing, double scale) override;
    bool Event_SaveXML(QXmlStreamWriter &writer) const override;
    void ScaleChanged(platform::Graphics &g) override;

    // The four fields as lines joined by CR, in Base64.
    QString encodeData() const;
    // Sets the fields from a "data" text; false (fields of missing lines at their defaults)
    // when it holds fewer than four lines.
    bool decodeData(const QString &data);
    void drawLink(platform::Graphics &g, bool printing, double scale);
    void setGraphicsAttributes(platform::Graphics &g, double scale) const;


private:
    void measureNudge();
};

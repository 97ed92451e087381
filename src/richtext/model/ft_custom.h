#pragma once

#include "richtext/model/ft_picture.h"

#include <QTimer>

#include <memory>

class FTCustom;

// The idle timer of a custom object that has the focus.
class FTCustomTimer : public QTimer {
public:
    explicit FTCustomTimer(FTCustom *object);

private:
    FTCustom *obj_;
};

// An inline picture item whose picture is drawn by code: subclasses answer its events
// (the virtual `Event_...` functions; unanswered ones give 0, false or nothing).
//
// A subclass constructor calls `finishConstruction()` (or, when built from XML,
// `finishXmlConstruction(element)`) at the end of its body: that raises OpenXML, Open and the
// first Paint in the subclass, which a base-class constructor cannot reach.
class FTCustom : public FTPicture {
public:
    ~FTCustom() override;

    // --- events for subclasses ---------------------------------------------------------------
    // Answers true when the object took what was dropped onto it; false lets it go into the text.
    virtual bool Event_DropObject(const QVariant &item, int action) { (void)item; (void)action; return false; }
    virtual int Event_GotFocus() { return 0; }
    virtual int Event_Idle() { return 0; }
    virtual bool Event_KeyDown(const QString &key) { (void)key; return false; }
    virtual void Event_LostFocus() {}
    virtual void Event_MouseDown(int x, int y) { (void)x; (void)y; }
    virtual bool Event_MouseDrag(int x, int y) { (void)x; (void)y; return false; }
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_MouseMove(int x, int y) { (void)x; (void)y; }
    virtual void Event_MouseUp(int x, int y) { (void)x; (void)y; }
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void Event_Open() {}
    virtual void Event_OpenXML(const QDomElement &element) { (void)element; }
    virtual void Event_Paint(platform::Graphics &g, bool printing, double scale);
    virtual void Event_Resize(platform::Graphics &g) { (void)g; }
    virtual void Event_Resized(platform::Graphics &g) { (void)g; }
    virtual bool Event_SaveRTF(RTFWriter &writer) const { (void)writer; return false; }
    // Opens the object's own element on the writer and answers true; false saves it as a
    // plain picture.
    virtual bool Event_SaveXML(QXmlStreamWriter &writer) const { (void)writer; return false; }

    // --- the picture item's hooks, answered here --------------------------------------------
    void PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                         double beforeSpace, double afterSpace, bool printing,
                         double scale) override;
    bool handlesPaintForeground() const override { return true; }
    void callGotFocus() override;
    bool callKeyDown(const QString &key) override;
    void callLostFocus() override;
    void callMouseDown(int x, int y) override;
    bool callMouseDrag(int x, int y) override;
    void callMouseMovement(int x, int y) override;
    void callMouseUp(int x, int y) override;
    bool callMouseWheel(int x, int y, int deltaX, int deltaY) override;
    void callPaint(platform::Graphics &g, bool printing, double scale) override;
    void callResize() override;
    void callResized() override;
    bool callSaveRTF(RTFWriter &writer) const override;
    bool callSaveXML(QXmlStreamWriter &writer) const override;
    void resetSize() override;

    bool callDropObject(const QVariant &item, int action);
    void callIdle();
    void convertToLocalCoordinates(int &x, int &y) const;
    bool isMouseInsideControl() const { return mouseInside_; }
    // Repaints the object's picture and has the control recompose and redraw.
    void updateContents();
    FTCustomTimer *idleTimer() const { return idleTimer_.get(); }

protected:
    // A blank picture of width × height (at least 3 × 3).
    FTCustom(RichTextControl *control, int width, int height, bool assignId);
    // The picture item read from the element.
    FTCustom(RichTextControl *control, const QDomElement &element, bool assignId);
    // Raises Open, then paints the object into its original picture at scale 1.
    void finishConstruction();
    // Raises OpenXML, redraws the display rendering, raises Open and paints.
    void finishXmlConstruction(const QDomElement &element);
    bool isPointOnSamePage(int x, int y) const;

private:
    void directLocalPoint(int &x, int &y) const;
    void paintInto(QImage &picture, bool printing, double scale);

    bool mouseInside_ = false;
    std::unique_ptr<FTCustomTimer> idleTimer_;
};

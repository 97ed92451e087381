#pragma once

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/sample_document.h"

#include <QWidget>

#include <functional>
#include <memory>

// A window holding one editing control with both scroll bars, set up as the editor window
// places it; shown offscreen by the tests.
struct ControlHost {
    QWidget window;
    VezevozadEzid *control = nullptr;
    FTScrollbar *hBar = nullptr;
    FTScrollbar *vBar = nullptr;
    int textChanged = 0;

    // `make` builds the control (a test's subclass); none: a VezevozadEzid.
    explicit ControlHost(int mode = VezevozadEzid::PageView, QSize size = QSize(700, 500),
                         const std::function<VezevozadEzid *(QWidget *)> &make = nullptr)
    {
        window.resize(size);
        control = make ? make(&window) : new VezevozadEzid(&window);
        control->setGeometry(0, 0, size.width(), size.height());
        control->Mode = mode;
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(12);
        control->LeftMargin = control->RightMargin = control->TopMargin = control->BottomMargin = 1.0;
        control->DisplayAlignment = 1;
        control->allowPictures = true;
        control->ShowMarginGuides = true;
        hBar = new FTScrollbar(Qt::Horizontal);
        vBar = new FTScrollbar(Qt::Vertical);
        control->GetHorizontalScrollbar = [this] { return hBar; };
        control->GetVerticalScrollbar = [this] { return vBar; };
        control->TextChanged = [this] { ++textChanged; };
        window.show();
    }

    // The sample document, `sections` times, composed and drawn.
    void fill(int sections)
    {
        sample::fill(*control->getDoc(), *control, sections);
        control->updateFull();
    }
};

// An editor-like host in normal view, unaligned, so display points map simply onto the text.
struct EditHost : ControlHost {
    explicit EditHost(const std::function<VezevozadEzid *(QWidget *)> &make = nullptr)
        : ControlHost(VezevozadEzid::NormalView, QSize(700, 500), make)
    {
        control->DisplayAlignment = 0;
        control->setFocus();
    }
};

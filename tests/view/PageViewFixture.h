// A page view over an A4 portrait document at 96 dpi and 100 %, with no layout range, and the
// helpers the drawing tests share: adding a text frame and reading line segments from the calls.
#pragma once

#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class PageViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelView>(doc.get());
        view->m_iScreenDpi = 96;
        doc->m_iPaperCode = 9;   // A4
        doc->m_iPaperWidth = 4961;
        doc->m_iPaperLength = 7016;
        doc->m_iOrientation = 1;
        doc->m_iScale = 1000;
        doc->m_bNoLayoutRange = 1;
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
    }

    // A text frame in the Gothic face at the end of the frame list.
    CHText* AddText(RECT rc, const char* utf8)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J(utf8);
        f->m_strFontName = J("ＭＳ ゴシック");
        doc->m_paFrames.Add(f);
        return f;
    }

    // The segments drawn as MoveTo + LineTo pairs: x1, y1, x2, y2.
    static std::vector<std::vector<int>> Segments(const std::vector<DrawCall>& calls)
    {
        std::vector<std::vector<int>> out;
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].name == QLatin1String("MoveTo") && calls[i + 1].name == QLatin1String("LineTo"))
                out.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0], calls[i + 1].args[1]});
        return out;
    }

    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
};

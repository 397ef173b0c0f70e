#pragma once

#include "platform/report/Elements.h"

#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class TBandKind { PageHeader, ColumnHeader, Detail, PageFooter };

// A horizontal strip of the page holding elements. A band's height grows with its
// stretching memos; its BeforePrint runs each time it is about to be laid out for a row
// or a page, so a handler may change captions and pictures.
class TBand {
public:
    explicit TBand(TBandKind kind, double height) : Kind(kind), Height(height) {}

    TBandKind Kind;
    double Height;
    bool Visible = true;
    std::function<void(TBand&)> BeforePrint;

    template <class T>
    T* Add(double left, double top, double width, double height) {
        auto element = std::make_unique<T>();
        element->Left = left;
        element->Top = top;
        element->Width = width;
        element->Height = height;
        T* raw = element.get();
        elements_.push_back(std::move(element));
        return raw;
    }

    // A fixed text in one line.
    TLabel* AddLabel(double left, double top, double width, double height, const QString& caption,
                     const TReportFont& font, TAlignment alignment = TAlignment::Left) {
        TLabel* label = Add<TLabel>(left, top, width, height);
        label->Caption = caption;
        label->Font = font;
        label->Alignment = alignment;
        return label;
    }

    const std::vector<std::unique_ptr<TElement>>& Elements() const { return elements_; }
    TElement* FindElement(const QString& name) const;

    // The height the band needs for the current row.
    double HeightNeeded(const TPrintContext& context) const;
    // The height of the part that fits in `room` when the band must be cut: no element's
    // line of text is cut in two. 0 when nothing useful fits or the band did not stretch.
    double BreakHeight(const TPrintContext& context, double room) const;

private:
    std::vector<std::unique_ptr<TElement>> elements_;
};

}  // namespace report

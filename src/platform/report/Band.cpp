#include "platform/report/Band.h"

#include <algorithm>

namespace report {

TElement* TBand::FindElement(const QString& name) const {
    for (const auto& element : elements_)
        if (element->Name == name) return element.get();
    return nullptr;
}

double TBand::HeightNeeded(const TPrintContext& context) const {
    double height = Height;
    for (const auto& element : elements_)
        if (element->Visible)
            height = std::max(height, Height + element->HeightNeeded(context) - element->Height);
    return height;
}

double TBand::BreakHeight(const TPrintContext& context, double room) const {
    // Only a band that grew with its text may be cut; a band of fixed height moves whole.
    if (HeightNeeded(context) <= Height) return 0;
    double cut = room;
    for (const auto& element : elements_)
        if (element->Visible && element->Top < cut && element->Top + element->HeightNeeded(context) > cut)
            cut = std::min(cut, element->Top + element->BreakBefore(context, cut - element->Top));
    return cut;
}

}  // namespace report

/*
 * Lists a link record's stored values for the field visitor and turns its related records into
 * article names, each read from the button beside the related record.
 */
#include "story/purrapedia/purrapedia_detail.hpp"

#include "engine/core/objects/game_object.hpp"
#include "persistence/execution_order.hpp"
#include "story/phone/app_button.hpp"

REGISTER_COMPONENT(PurrapediaDetail, ExecutionOrder::Default);

void PurrapediaDetail::fields(FieldVisitor& f) {
    f("height", height);
    f("heightEn", heightEn);
    f("pdfPage", pdfPage);
    f("pdfPageEn", pdfPageEn);
    f("seeAlso", seeAlso);
}

std::string PurrapediaDetail::articleName() const {
    auto* button = GetComponent<AppButton>();
    return button ? button->name : std::string();
}

std::vector<std::string> PurrapediaDetail::detailSeeAlso() const {
    std::vector<std::string> names;
    for (const Ref<PurrapediaDetail>& d : seeAlso)
        if (d) {
            // A related record with no button beside it has an empty name and is left out.
            std::string n = d->articleName();
            if (!n.empty()) names.push_back(n);
        }
    return names;
}

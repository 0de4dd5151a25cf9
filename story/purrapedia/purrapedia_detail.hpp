#pragma once
// The record on every encyclopedia link (the index links and the see-also
// slots): how tall its article picture is in German and in English, on which
// page of each printed edition it begins, and the index links of its related
// articles. The link button hands these to the encyclopedia when tapped.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/partners/purrapedia_partner.hpp"

class PurrapediaDetail : public Component, public PurrapediaDetailPartner {
public:
    // ---- set in the scene (a see-also slot gets them copied when an article opens)
    int height = 45;
    int heightEn = 45;
    int pdfPage = 1;  // the German edition's; each article begins a page of its own
    int pdfPageEn = 1;
    std::vector<Ref<PurrapediaDetail>> seeAlso;  // the related articles' index links

    void fields(FieldVisitor& f) override;

    // The article this record belongs to: the name of the link button beside it.
    std::string articleName() const;

    // PurrapediaDetailPartner
    float detailHeight() const override { return float(height); }
    float detailHeightEn() const override { return float(heightEn); }
    std::vector<std::string> detailSeeAlso() const override;
    int detailPdfPage() const override { return pdfPage; }
    int detailPdfPageEn() const override { return pdfPageEn; }
};

/*
 * Passes the picture to the share sheet and logs a warning on failure; after a success, the chat
 * message is sent only if the result names a path.
 */
#include "opening_ending/photo_share.hpp"

#include "engine/core/log.hpp"
#include "engine/core/partners.hpp"
#include "engine/platform/share/share_sheet.hpp"
#include "frame/partners/phone_partner.hpp"

void PhotoShare::Share(const std::string& png, const char* logSubsystem) {
    ShareSheet::Result r = ShareSheet::SharePng(png, "pimzel.png");
    if (!r.ok) {
        Log::Warn(logSubsystem, "the photo could not be shared: " + r.message);
        return;
    }
    if (!r.path.empty())
        if (auto* phone = Partners::Get<PhonePartner>()) phone->GetMessage("catsapp", kInPicturesFolder);
}

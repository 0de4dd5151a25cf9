#pragma once
// The encyclopedia app: the phone hands it every article that a puzzle, an
// item, a sticker or the story asked to unlock. Its component registers itself
// as this partner; while there is none, the request waits.
#include <string>

class PurrapediaPartner {
public:
    virtual ~PurrapediaPartner() = default;
    virtual void Unlock(const std::string& article) = 0;
};

#pragma once
// What the phone and the app buttons ask of the encyclopedia app: unlocking an
// article that a puzzle, an item, a sticker or the story asked for; back to
// the article list; opening an article; whether one is showing. The
// encyclopedia's component implements it and registers itself; while there is
// none, an unlock request waits and link buttons only log.
#include <string>
#include <vector>

class PurrapediaPartner {
public:
    virtual ~PurrapediaPartner() = default;
    virtual void Unlock(const std::string& article) = 0;
    virtual void Reset() = 0;
    virtual void OpenLink(const std::string& name, float height, const std::vector<std::string>& seeAlso,
                          const std::string& page) = 0;
    // The encyclopedia's content is open and shows an article (not the list).
    virtual bool isShowingArticle() const = 0;
};

// An encyclopedia link's own record (on the link button's object): the
// article's height and its page of the printed edition in both languages, and
// its see-also articles.
class PurrapediaDetailPartner {
public:
    virtual ~PurrapediaDetailPartner() = default;
    virtual float detailHeight() const = 0;
    virtual float detailHeightEn() const = 0;
    virtual std::vector<std::string> detailSeeAlso() const = 0;
    virtual int detailPdfPage() const = 0;
    virtual int detailPdfPageEn() const = 0;
};

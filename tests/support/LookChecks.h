#pragma once

#include "engine/render/Bitmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

/// Something on the screen that a player would see as a flaw.
struct LookFinding {
    /// One of LookChecks::Names.
    std::string Check;
    /// The path of the element at fault.
    std::string Element;
    std::string What;

    std::string Describe() const { return Check + ": " + What + " (" + Element + ")"; }
};

/// Reads the UI tree of the screen as it is now, together with the picture of it, for what the look rules forbid:
/// text that is cut, badly broken, too small or unreadable on what lies behind it; texts that overlap or that a
/// passing layer covers; touch targets too small to hit; raw keys, placeholders and letters of another language;
/// lists cut hard at their edge; grounds left standing for controls that are hidden.
class LookChecks {
public:
    static constexpr const char* Names[] = {"clipped",  "line break", "too small", "overlap",
                                            "contrast", "words",      "list edge", "empty ground"};

    /// `picture` is Renderer::Screenshot() of this very frame.
    static std::vector<LookFinding> Run(const Engine::Bitmap& picture);
};

/// The findings that are known and accepted, each with its reason, from tests/support/LookExceptions.tsv.
class LookExceptions {
public:
    struct Entry {
        std::string Check;
        /// "*" for any view.
        std::string View;
        /// A part of the element's path; "*" for any element.
        std::string Element;
        std::string Reason;
    };

    /// Throws std::runtime_error, naming the line, for an entry without a reason or of an unknown check.
    static std::vector<Entry> Read(const std::filesystem::path& file);
    static const std::vector<Entry>& Project();
    static const Entry* Excusing(const std::vector<Entry>& entries, const std::string& view,
                                 const LookFinding& finding);
};

/// Fails the test for each finding on the present screen, photographed as `view` in `file`, that no exception
/// excuses. With LUREWICK_LOOK_FINDINGS set, each finding, excused or not, is also added to that file.
void CheckLook(const std::string& view, const Engine::Bitmap& picture, const std::filesystem::path& file);

}  // namespace Testing

#pragma once
#include <string>
#include <vector>

namespace pictures {

// The names of the picture cards, by ball number. Row 0 is the placeholder "Nulo".
class CardCaptions {
public:
    static constexpr int kNormalCards = 100;
    static constexpr int kGoldCards = 101;
    static const std::vector<std::string>& Normal();  // rows 0 to 100
    static const std::vector<std::string>& Gold();    // rows 0 to 101
    static const std::vector<std::string>& Of(bool gold) { return gold ? Gold() : Normal(); }
    // The captions shown in a language row (0 Spanish, 1 English, 2 French, 3 Portuguese), row
    // for row with the names; any other row reads the names.
    static const std::vector<std::string>& In(bool gold, int idioma);
};

}  // namespace pictures

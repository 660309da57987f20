/*
 * Lays a set of bingo cards out on A4 pages with libharu and gets the finished document, or a
 * game's file, to whoever asked for it. SetPdf does the drawing: it picks a Sheet for the layout,
 * deals the cards with MakeSet, fills each page slot by slot through DrawCard and copies libharu's
 * stream into a string. Errors inside libharu arrive through OnError in a local of SetPdf, which
 * is checked before any bytes are returned. PrintSet writes that string to a path for the command
 * line, while HandOver takes bytes already made and chooses between a folder and a browser
 * download.
 */
#include "cards/CardPdf.h"

#include <hpdf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <vector>

#include "platform/system/OutputFile.h"
#include "platform/system/Page.h"
#include "platform/system/Paths.h"

namespace cards {

namespace {

// A4 in points.
constexpr float kPageW = 595.276f, kPageH = 841.89f;

struct Sheet {
    int across, down;    // cards a page
    float cellW, cellH;  // one cell
    float head;          // the band of column letters above a 75-ball grid
};

// The 90-ball sheet has little room to grow: five cards of three 40-point rows and a 20-point
// foot, with four gaps of 28, take 812 of the page's 841.89 points.
Sheet SheetFor(const Layout& l) {
    if (l.balls == 75) return {2, 3, 46, 38, 26};
    return {1, 5, 56, 40, 0};
}

constexpr float kFoot = 20;  // the serial line under a card
constexpr float kGap = 28;   // between cards

// libharu reports through a callback; the first error is kept and the document is dropped.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
    // `user` is the address of SetPdf's `failure`. The error goes above bit 16 and the detail
    // below it, so 0x1015 with detail 0 is kept as 0x10150000 and SetPdf shifts it back down for
    // its message.
    auto* first = static_cast<unsigned long*>(user);
    if (*first == 0) *first = static_cast<unsigned long>(error) << 16 | static_cast<unsigned long>(detail);
}

// Measures with the font and size now set on the page, so both must be chosen first, inside an
// open text block. Text 20 points wide in a 46-point cell starts 13 points in.
void Centred(HPDF_Page page, float x, float y, float w, const std::string& text) {
    const float tw = HPDF_Page_TextWidth(page, text.c_str());
    HPDF_Page_TextOut(page, x + (w - tw) / 2, y, text.c_str());
}

// `x` and `top` are the card's upper left corner. PDF heights grow upwards, so the rows are
// reached by subtracting. Boxes and numbers take two passes because libharu accepts no path
// drawing between BeginText and EndText.
void DrawCard(HPDF_Page page, HPDF_Font bold, HPDF_Font plain, const Card& c, std::uint64_t seed, float x,
              float top, const Sheet& s) {
    const Layout& l = c.layout;
    const float w = s.cellW * static_cast<float>(l.cols);
    float y = top;
    if (s.head > 0) {
        HPDF_Page_SetRGBFill(page, 0.85f, 0.12f, 0.15f);
        HPDF_Page_Rectangle(page, x, y - s.head, w, s.head);
        HPDF_Page_Fill(page);
        HPDF_Page_SetRGBFill(page, 1, 1, 1);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, bold, 20);
        for (int col = 0; col < l.cols; ++col)
            Centred(page, x + s.cellW * static_cast<float>(col), y - s.head + 6, s.cellW,
                    ColumnLetter(l, col));
        HPDF_Page_EndText(page);
        // From here `y` is the top of the grid, with or without a band of letters.
        y -= s.head;
    }
    HPDF_Page_SetRGBStroke(page, 0.1f, 0.1f, 0.1f);
    HPDF_Page_SetLineWidth(page, 1.2f);
    for (int row = 0; row < l.rows; ++row)
        for (int col = 0; col < l.cols; ++col) {
            const float cx = x + s.cellW * static_cast<float>(col);
            // Rectangles are placed by their lower left corner, hence row + 1: the first row's
            // corner lies one cell height below `y`.
            const float cy = y - s.cellH * static_cast<float>(row + 1);
            const bool blank = c.At(row, col) == 0;
            // A zero is an empty square on a 90-ball card and gets a tint; on a 75-ball card it is
            // the free square, left white for its word.
            if (blank && l.balls == 90) {
                HPDF_Page_SetRGBFill(page, 0.88f, 0.9f, 0.95f);
                HPDF_Page_Rectangle(page, cx, cy, s.cellW, s.cellH);
                HPDF_Page_FillStroke(page);
            } else {
                HPDF_Page_Rectangle(page, cx, cy, s.cellW, s.cellH);
                HPDF_Page_Stroke(page);
            }
        }
    // Text is painted in the fill colour, which is still white from the column letters or tinted
    // from the last empty square.
    HPDF_Page_SetRGBFill(page, 0, 0, 0);
    HPDF_Page_BeginText(page);
    for (int row = 0; row < l.rows; ++row)
        for (int col = 0; col < l.cols; ++col) {
            const int n = c.At(row, col);
            const float cx = x + s.cellW * static_cast<float>(col);
            const float cy = y - s.cellH * static_cast<float>(row + 1);
            if (n > 0) {
                HPDF_Page_SetFontAndSize(page, bold, 20);
                // Seven points below the middle is about half the height of a 20-point digit, so
                // the number looks centred vertically too.
                Centred(page, cx, cy + s.cellH / 2 - 7, s.cellW, std::to_string(n));
            } else if (l.balls == 75) {
                HPDF_Page_SetFontAndSize(page, bold, 11);
                Centred(page, cx, cy + s.cellH / 2 - 4, s.cellW, "FREE");
            }
        }
    HPDF_Page_SetFontAndSize(page, plain, 10);
    // Fourteen points under the grid keeps this line within the kFoot that SetPdf reserves for
    // each card.
    const float foot = y - s.cellH * static_cast<float>(l.rows) - 14;
    HPDF_Page_TextOut(page, x, foot, ("Card " + c.serial).c_str());
    const std::string set = "Set " + std::to_string(seed) + ", " + std::to_string(l.balls) + " balls";
    // Set flush with the card's right edge by taking off its width, measured in the 10-point font
    // chosen above.
    HPDF_Page_TextOut(page, x + w - HPDF_Page_TextWidth(page, set.c_str()), foot, set.c_str());
    HPDF_Page_EndText(page);
}

// The game's commitment along the page's foot, so a card can be held to the game it was dealt for.
void SealLine(HPDF_Page page, HPDF_Font plain, const std::string& sello) {
    const std::string line = "Game sealed before its first ball: " + sello;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, plain, 8);
    HPDF_Page_TextOut(page, (kPageW - HPDF_Page_TextWidth(page, line.c_str())) / 2, 14, line.c_str());
    HPDF_Page_EndText(page);
}

}  // namespace

// An empty result always comes with *error filled in, so `error` must not be null. libharu holds
// the address of `failure` until HPDF_Free.
std::string SetPdf(const PrintDef& d, std::string* error) {
    unsigned long failure = 0;
    HPDF_Doc pdf = HPDF_New(OnError, &failure);
    if (!pdf) {
        *error = "cannot start a PDF document";
        return "";
    }
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, ("Bingo cards, set " + std::to_string(d.seed)).c_str());
    HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", nullptr);
    HPDF_Font plain = HPDF_GetFont(pdf, "Helvetica", nullptr);

    const Sheet s = SheetFor(d.layout);
    const float cardW = s.cellW * static_cast<float>(d.layout.cols);
    const float cardH = s.head + s.cellH * static_cast<float>(d.layout.rows) + kFoot;
    // What the cards and gaps leave over is split evenly between both sides: two cards 230 wide
    // and one gap of 28 leave 107.276 points, so `left` is 53.638.
    const float left =
        (kPageW - cardW * static_cast<float>(s.across) - kGap * static_cast<float>(s.across - 1)) / 2;
    const float topMargin =
        (kPageH - cardH * static_cast<float>(s.down) - kGap * static_cast<float>(s.down - 1)) / 2;
    const std::vector<Card> set = MakeSet(d.seed, d.layout, d.count);
    const int perPage = s.across * s.down;
    HPDF_Page page = nullptr;
    for (std::size_t i = 0; i < set.size() && failure == 0; ++i) {
        // With six cards a page, index 7 falls in slot 1 of the second page: column 1, row 0.
        const int slot = static_cast<int>(i) % perPage;
        if (slot == 0) {
            page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            if (!d.sello.empty()) SealLine(page, plain, d.sello);
        }
        const float x = left + (cardW + kGap) * static_cast<float>(slot % s.across);
        const float top = kPageH - topMargin - (cardH + kGap) * static_cast<float>(slot / s.across);
        DrawCard(page, bold, plain, set[i], d.seed, x, top, s);
    }
    std::string bytes;
    if (failure == 0 && HPDF_SaveToStream(pdf) == HPDF_OK) {
        bytes.resize(HPDF_GetStreamSize(pdf));
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
        // Reaching the end of the stream counts as a good read. `size` comes back as the bytes
        // really read, and any other status empties the string so that the check below reports it.
        const HPDF_STATUS read = HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        bytes.resize(read == HPDF_OK || read == HPDF_STREAM_EOF ? size : 0);
    }
    // The bytes are already copied out, so the document can go before either return.
    HPDF_Free(pdf);
    if (failure != 0 || bytes.empty()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04lX", failure >> 16);
        *error = "cannot make the PDF of the set (libharu error " + std::string(code) + ")";
        return "";
    }
    return bytes;
}

int PrintSet(const PrintDef& d, const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::string pdf = SetPdf(d, &error);
    // Both steps write their reason to the same `error`, and an empty document stops before the
    // file is touched.
    if (pdf.empty() || !eng::WriteOutputFile(path, pdf, &error)) {
        err << "bombo: " << error << '\n';
        return 2;
    }
    out << "wrote " << d.count << (d.count == 1 ? " card" : " cards") << " of " << d.layout.balls
        << " balls, set " << d.seed << ", to " << path << '\n';
    return 0;
}

std::uint64_t NewSeed() {
    std::random_device device;
    // The remainder runs from 0 to 999998, so adding 1 gives the promised range and never a zero.
    return device() % 999999 + 1;
}

// *where is filled before the attempt, so it is set on failure as well. In a browser it holds a
// sentence for the player, not a path.
bool HandOver(const std::string& name, const std::string& bytes, std::string* where, std::string* error,
              int idioma) {
    // A page has no documents folder: its browser saves the file as a download.
    if (eng::page::InBrowser()) {
        *where = textos::Con(textos::Clave::TusDescargas, idioma, {name});
        if (eng::page::Download(name, "application/pdf", bytes)) return true;
        *error = textos::Con(textos::Clave::DescargaRechazada, idioma, {name});
        return false;
    }
    *where = eng::Paths::DocumentsDir() + "/" + name;
    return eng::WriteOutputFile(*where, bytes, error);
}

}  // namespace cards

// The three menu screens: the main menu under the logo, the save slots and the arcade menu.
#include "ui/menu_screens.h"

#include <array>
#include <string_view>

#include "platform/graphics.h"
#include "core/numeric.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace {

// Shows one of three fixed menus and returns the number of the chosen item. The kind picks a
// constant table of texts, which fills a fresh menu; then the backdrop, the heading and the box
// are painted and the menu loop takes over. In each table the way out must stand last, because
// Exit returns the last item's number.
struct MenuScreenItems {
    std::string_view title; // empty: the logo heads the screen
    std::array<std::string_view, 5> items;
    int32_t count;
};

constexpr MenuScreenItems mainItems{"", {"arcade mode", "career mode", "options", "read this!", "exit"}, 5};
constexpr MenuScreenItems slotItems{"resume career", {"save 1", "save 2", "save 3", "save 4", "return"}, 5};
constexpr MenuScreenItems arcadeItems{"arcade mode", {"play 2 min.", "play 3 min.", "high scores", "return"}, 4};

const MenuScreenItems& itemsOf(MenuKind kind) {
    switch (kind) {
    case MenuKind::SaveSlots: return slotItems;
    case MenuKind::Arcade: return arcadeItems;
    case MenuKind::Main: break;
    }
    // Main ends up here, and so would a value outside the enumeration.
    return mainItems;
}

} // namespace

int32_t runMenuScreen(Ui& ui, MenuKind kind) {
    const Screen& screen = ui.screen;
    Image& frame = frameOf(ui);
    int32_t logoTop;
    int32_t menuTop;
    if (screen.height <= 400) {
        // Low screens centre a 200-row layout: height 200 puts the logo at 2 and the menu at 82,
        // height 400 puts them at 102 and 182. Five items take 90 rows, so the box still ends
        // within the 200.
        int32_t b = roundHalfEven((screen.height - 200) / 2.0);
        logoTop = b + 2;
        menuTop = b + 82;
    } else {
        logoTop = roundHalfEven((screen.height - 350) / 2.0);
        // Lets the layout centre the box by its own item count.
        menuTop = -1;
    }
    const MenuScreenItems& kindItems = itemsOf(kind);
    Menu menu;
    menuReset(menu);
    for (int32_t i = 0; i < kindItems.count; ++i) menuAdd(menu, kindItems.items[static_cast<size_t>(i)]);

    const GameContext& art = ui.art;
    if (art.menuBackdrop != nullptr) putImage(frame, *art.menuBackdrop, 0, 0, PutMode::Solid);
    if (kind == MenuKind::Main) {
        if (art.titleLogo != nullptr) drawScaledImage(frame, *art.titleLogo, -1, logoTop);
    } else {
        drawTitle(ui.font, frame, kindItems.title);
    }
    // Must follow the backdrop and heading, as it darkens what is already in the frame.
    menuLayout(menu, ui, menuTop, 2);
    if (screen.width > 640) {
        drawOutlinedText(frame, -1, screen.height - 24, "Note: Cabrolix was made to display on 640x480 or 320x200.", 1);
        drawOutlinedText(frame, -1, screen.height - 16, "Graphical elements may be missing on high res modes.", 1);
    }
    return menuRun(menu, ui);
}

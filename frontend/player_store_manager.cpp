/*
 * Shows one store item at a time and sells it in two steps, with arrayIndex, ItemPrice and the
 * saved keys as shared state. BtnController takes presses by name: Next and Previous move
 * arrayIndex and let showItem refresh cards, sliders, price and buttons, while Buy records item
 * and price in asked_ and opens the question. YNButton then charges the coins only if
 * purchaseStands still agrees with that record. Handlers that open or close a panel finish with
 * showBrowsingButtons, which reads the panels' visibility, so the panels must be switched before
 * it runs.
 */
#include "frontend/player_store_manager.h"

#include "engine/core/world.h"
#include "frontend/price_text.h"
#include "frontend/screen_objects.h"
#include "frontend/sounds_manager.h"
#include "progress/keys.h"

namespace wg {

using front::setInteractable;
using front::setShown;

namespace {
// Bounds-checked lookup for the per-item arrays: null for a negative index or one past the end.
// The pointer leads into the vector itself, so it must not be kept across a change to the list.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// When the item has no entry, the slider keeps the value of the item shown before it.
void setSlider(const Ref<Slider>& slider, const std::vector<float>& values, int i) {
    if (const float* v = entry(values, i); v && slider) slider->setValue(*v);
}
}  // namespace

void playerStoreManager::describe(Describe<playerStoreManager>& d) {
    d.field("itemSwipe", &playerStoreManager::itemSwipe);
    d.field("ModelSwipe", &playerStoreManager::ModelSwipe);
    d.field("VideoButton", &playerStoreManager::VideoButton);
    d.field("buy_button", &playerStoreManager::buy_button);
    d.field("select_button", &playerStoreManager::select_button);
    d.field("selected_button", &playerStoreManager::selected_button);
    d.field("NECMessage", &playerStoreManager::NECMessage);
    d.field("ConfirmBuy", &playerStoreManager::ConfirmBuy);
    d.field("arrayIndex", &playerStoreManager::arrayIndex);
    d.field("FirstProperty", &playerStoreManager::FirstProperty);
    d.field("SecondProperty", &playerStoreManager::SecondProperty);
    d.field("ThirdProperty", &playerStoreManager::ThirdProperty);
    d.field("FirstValues", &playerStoreManager::FirstValues);
    d.field("SecondValues", &playerStoreManager::SecondValues);
    d.field("ThirdValues", &playerStoreManager::ThirdValues);
    d.field("ItemPrices", &playerStoreManager::ItemPrices);
    d.field("ItemPricesImages", &playerStoreManager::ItemPricesImages);
    d.field("next_button", &playerStoreManager::next_button);
    d.field("prev_button", &playerStoreManager::prev_button);
    d.field("totalCashText", &playerStoreManager::totalCashText);
    d.field("ItemPrice", &playerStoreManager::ItemPrice);
    d.field("confirmation", &playerStoreManager::confirmation);
    d.field("BtnClickSound", &playerStoreManager::BtnClickSound);
    d.field("GunSwipeSound", &playerStoreManager::GunSwipeSound);
    d.field("isAd", &playerStoreManager::isAd);
    d.method("BtnController", &playerStoreManager::BtnController);
    d.method("YNButton", &playerStoreManager::YNButton);
    d.method("OKButton", &playerStoreManager::OKButton);
    d.method("BtnSoundControl", &playerStoreManager::BtnSoundControl);
    d.method("BtnGunSwipeControl", &playerStoreManager::BtnGunSwipeControl);
}

void playerStoreManager::onFirstTick() {
    setShown(VideoButton, false);
    confirmation = false;
    world()->time().setTimeScale(1.0f);
    if (totalCashText) totalCashText->text = std::to_string(front::readInt(world(), keys::Cash));
    // Item 0 is written as owned before the owned() test below, so the default arrayIndex of 0
    // starts with the select or selected control and not with the buy button.
    front::writeInt(world(), keys::buyItem(0), 1);
    for (int i = 0; i < count(); ++i) {
        bool onShow = i == arrayIndex;
        setShown(itemSwipe[i], onShow);
        if (const auto* model = entry(ModelSwipe, i)) setShown(*model, onShow);
        if (onShow) setSliders(i);
    }
    if (owned(arrayIndex)) {
        setShown(buy_button, false);
        showOwnedControls(arrayIndex);
    }
    showBrowsingButtons();
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::Store);
}

void playerStoreManager::BtnController(std::string name) {
    // Back and Proceed are not among the blocked names, so the player can still leave the store
    // while a question is open. A blocked press only plays the click.
    bool browsing = name == "Next" || name == "Previous" || name == "Buy" || name == "Equipe";
    if (browsing && asking()) {
        BtnSoundControl();
        return;
    }
    if (name == "Next") {
        BtnGunSwipeControl();
        BtnSoundControl();
        // arrayIndex moves before showItem runs, so both mean the same item. The ends do not wrap:
        // with 5 items, Next at index 4 changes nothing.
        if (arrayIndex < count() - 1) showItem(++arrayIndex);
    } else if (name == "Previous") {
        BtnSoundControl();
        BtnGunSwipeControl();
        if (arrayIndex > 0) showItem(--arrayIndex);
    } else if (name == "Buy") {
        BtnSoundControl();
        // Coins equal to the price are enough: at a price of 300, 300 coins open the question and
        // 299 bring up the message. The index and price are recorded because the purchase itself
        // happens in a later call, to YNButton.
        if (front::readInt(world(), keys::Cash) >= ItemPrice) {
            setShown(ConfirmBuy, true);
            confirmation = true;
            asked_ = {arrayIndex, ItemPrice};
        }
        if (front::readInt(world(), keys::Cash) < ItemPrice) {
            setShown(NECMessage, true);
            confirmation = false;
        }
    } else if (name == "Equipe") {
        BtnSoundControl();
        // An item that is not owned never reaches the saved equipment keys.
        if (owned(arrayIndex)) {
            front::writeInt(world(), keys::EquipeItem, arrayIndex);
            front::writeInt(world(), keys::CurrentItem, arrayIndex);
        }
        setShown(buy_button, false);
        setShown(select_button, false);
        setShown(selected_button, true);
    } else if (name == "Back") {
        BtnSoundControl();
        world()->loadScene("MainMenu");
    } else if (name == "Proceed") {
        BtnSoundControl();
        world()->loadScene("LevelSelection");
    }
    showBrowsingButtons();
}

void playerStoreManager::YNButton(std::string btnName) {
    BtnSoundControl();
    if (btnName == "Yes") {
        if (confirmation && purchaseStands()) {
            showPriceOf(arrayIndex, false);
            front::writeInt(world(), keys::buyItem(arrayIndex), 1);
            // The price is the one recorded when the question opened, and purchaseStands has just
            // confirmed that the coins cover it: 500 coins less 300 stores 200.
            int cash = front::readInt(world(), keys::Cash) - asked_.price;
            front::writeInt(world(), keys::Cash, cash);
            if (totalCashText)
                totalCashText->text = "$ " + std::to_string(front::readInt(world(), keys::Cash));
            // Buying does not equip. The item moves to the select state, and EquipeItem changes
            // only on a later Equipe press.
            setShown(buy_button, false);
            setShown(select_button, true);
            setShown(selected_button, false);
        }
        // Puts the index back to -1, so a repeated Yes fails purchaseStands even though
        // confirmation is still true after a purchase.
        asked_ = {};
        setShown(ConfirmBuy, false);
    } else if (btnName == "No") {
        asked_ = {};
        setShown(ConfirmBuy, false);
    }
    showBrowsingButtons();
}

void playerStoreManager::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
    showBrowsingButtons();
}

// The purchase is the one the question asked about: the item still on show, not owned meanwhile,
// at the price it was asked for, and still covered by the coins. Anything else buys nothing.
bool playerStoreManager::purchaseStands() const {
    return asked_.index >= 0 && asked_.index == arrayIndex && asked_.price == ItemPrice &&
           !owned(arrayIndex) && front::readInt(world(), keys::Cash) >= asked_.price;
}

// The panels themselves are the state, with no separate flag, so a panel that the scene starts out
// showing also blocks browsing.
bool playerStoreManager::asking() const {
    return front::isShown(ConfirmBuy) || front::isShown(NECMessage);
}

void playerStoreManager::BtnSoundControl() {
    // The Sound key is read again on each click, so a changed setting applies from the next one; a
    // value other than 1 mutes it.
    if (BtnClickSound && front::readInt(world(), keys::Sound) == 1) BtnClickSound->play();
}

void playerStoreManager::BtnGunSwipeControl() {
    // The swipe sound is deliberately silent: the switch is read and nothing plays.
    (void)front::readInt(world(), keys::Sound);
}

bool playerStoreManager::owned(int index) const {
    return front::readInt(world(), keys::buyItem(index)) == 1;
}

// Also blocks the controls behind an open question or message: they take no clicks meanwhile.
void playerStoreManager::showBrowsingButtons() {
    // With 3 items, index 0 shows only next, index 1 shows both and index 2 shows only previous.
    setShown(next_button, arrayIndex != count() - 1);
    setShown(prev_button, arrayIndex != 0);
    bool free = !asking();
    for (const Ref<SceneObject>* control : {&next_button, &prev_button, &buy_button, &select_button})
        setInteractable(*control, free);
}

void playerStoreManager::setSliders(int index) {
    setSlider(FirstProperty, FirstValues, index);
    setSlider(SecondProperty, SecondValues, index);
    setSlider(ThirdProperty, ThirdValues, index);
}

// Callers pass the new arrayIndex as k. The loop hides the other cards and models, and the price
// and button work runs once, on k's own turn. ItemPrice is refreshed only for an item not yet
// owned; for an owned one it keeps the earlier price, and the buy button is hidden.
void playerStoreManager::showItem(int k) {
    setSliders(k);
    for (int i = 0; i < count(); ++i) {
        const Ref<SceneObject>* model = entry(ModelSwipe, i);
        if (i != k) {
            setShown(itemSwipe[i], false);
            if (model) setShown(*model, false);
            continue;
        }
        setShown(itemSwipe[i], true);
        if (model) setShown(*model, true);
        if (owned(k)) {
            showPriceOf(k, false);
            setShown(buy_button, false);
            showOwnedControls(k);
        } else {
            ItemPrice = readPrice(k);
            showPriceOf(k, true);
            setShown(buy_button, true);
            setShown(select_button, false);
            setShown(selected_button, false);
        }
    }
}

// Shows exactly one of the two controls: with EquipeItem at 2, item 2 gets selected_button and
// item 1 gets select_button. Ownership is not tested here, so callers check it first.
void playerStoreManager::showOwnedControls(int index) {
    bool equipped = front::readInt(world(), keys::EquipeItem) == index;
    setShown(select_button, !equipped);
    setShown(selected_button, equipped);
}

void playerStoreManager::showPriceOf(int index, bool on) {
    // Two separate tests: entry() gives null past the end of the list, and an entry that exists
    // may still be an unset Ref.
    if (const auto* label = entry(ItemPrices, index); label && *label) (*label)->object().setActive(on);
    if (const auto* icon = entry(ItemPricesImages, index)) setShown(*icon, on);
}

// A missing label is read as empty text, which parsePriceText rejects, so it ends in the same log
// line and price as a malformed one. A label of "250" gives 250, while "$250" is logged.
int playerStoreManager::readPrice(int index) {
    const auto* label = entry(ItemPrices, index);
    std::string text = label && *label ? (*label)->text : std::string();
    if (std::optional<int> price = front::parsePriceText(text)) return *price;
    world()->log().error("playerStoreManager: ItemPrices[" + std::to_string(index) + "] reads \"" + text +
                         "\", not a whole number of coins; the item cannot be bought");
    return kUnbuyablePrice;
}

}  // namespace wg

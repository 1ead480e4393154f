// The three stores: buying vehicles with coins, unlocking jets by level, the character store's
// confirmation flow, and the ownership they share.
#include <gtest/gtest.h>

#include "engine/components/engine_components.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "frontend/jet_selection.h"
#include "frontend/player_store_manager.h"
#include "frontend/store_manager.h"
#include "progress/keys.h"
#include "tests/frontend/front_fixture.h"

namespace wg {
namespace {

// Drives the three store screens through their button handlers and checks the saved keys, the
// visible controls and the label texts. Each fixture's open() builds a panel, wires its controls
// into the store component and activates the panel last, so a test puts coins, level or ownership
// into the saved store before calling it. The screens share that store, where buyItem(i) marks
// item i as owned whichever screen sold it. The last test buys in the vehicle store and expects
// the other two to treat the item as owned.
class Stores : public fronttest::FrontFixture {
  protected:
    void SetUp() override { installEngineServices(world); }

    // The starting visibility matters: many tests expect the opposite of it, which proves that the
    // store changed the control and did not merely leave it alone.
    SceneObject* control(SceneObject* parent, const char* name, bool shown) {
        SceneObject* o = world.createObject(name, parent);
        o->setActive(shown);
        return o;
    }
};

class VehicleStore : public Stores {
  protected:
    SceneObject *panel = nullptr, *buy = nullptr, *select = nullptr, *selected = nullptr, *nec = nullptr,
                *next = nullptr, *prev = nullptr, *video = nullptr, *camera = nullptr;
    StoreManager* shop = nullptr;
    TextLabel *price = nullptr, *cash = nullptr;

    // The index is assigned before activation, so the store opens directly on that vehicle without
    // any browsing.
    void open(int first = 0) {
        panel = make("VehicleStore");
        buy = control(panel, "Buy", true);
        select = control(panel, "Select", false);
        selected = control(panel, "Selected", true);
        nec = control(panel, "NEC", false);
        next = control(panel, "Next", true);
        prev = control(panel, "Prev", true);
        video = control(panel, "Video", true);
        camera = control(panel, "Camera", true);
        shop = attach<StoreManager>(panel);
        shop->buyButton = buy;
        shop->selectButton = select;
        shop->selectedButton = selected;
        shop->NECMessage = nec;
        shop->nextButton = next;
        shop->previousButton = prev;
        shop->videoButton = video;
        shop->StoreCamera = camera->add<Camera>();
        price = control(panel, "Price", true)->add<TextLabel>();
        cash = control(panel, "Cash", true)->add<TextLabel>();
        shop->PriceText = price;
        shop->totalCashText = cash;
        for (int i = 0; i < 3; ++i) shop->specsSlider.push_back(control(panel, "Bar", true)->add<Image>());
        // In each row the second figure feeds the second bar (90 fills it to 0.90), the fifth is
        // the price and the triple is the spot the camera eases towards.
        shop->ModelSpecs = {{80, 60, 40, 10, 0, {0, 0, 0}},
                            {50, 90, 70, 20, 500, {20, 0, 0}},
                            {100, 100, 100, 30, 1200, {40, 0, 0}}};
        shop->Items = 3;
        shop->arrayIndex = first;
        // Everything above must be wired by now, since activation makes the store read its index,
        // specs and saved ownership.
        panel->setActive(true);
    }
};

TEST_F(VehicleStore, FreshInstallOwnsTheFirstVehicle) {
    open();
    // Nothing was saved beforehand, so opening the store is what grants vehicle 0.
    EXPECT_EQ(store.getInt(keys::buyItem(0)), 1);
    // Buy started shown and select hidden, so both checks see a change made by the store.
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(select->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    // Vehicle 0 has nothing before it, so the previous button is hidden rather than disabled.
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_EQ(cash->text, "0");
    EXPECT_EQ(price->text, "0");
}

TEST_F(VehicleStore, PurchaseAtExactlyThePriceLeavesNoCoins) {
    // Coins equal to the price are enough: 500 - 500 leaves 0. A strict comparison would refuse
    // this purchase.
    store.setInt(keys::Cash, 500);
    open(1);
    shop->Buy();
    EXPECT_EQ(store.getInt(keys::buyItem(1)), 1);
    EXPECT_EQ(store.getInt(keys::Cash), 0);
    EXPECT_EQ(cash->text, "0");
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(select->activeSelf());
    EXPECT_FALSE(nec->activeSelf());
}

TEST_F(VehicleStore, NotEnoughCoinsShowsTheMessageOnly) {
    // One coin short of the price of 500, the closest amount that must be refused.
    store.setInt(keys::Cash, 499);
    open(1);
    shop->Buy();
    EXPECT_TRUE(nec->activeSelf());
    EXPECT_EQ(store.getInt(keys::Cash), 499);
    // Checks that the key is absent, which is stricter than reading 0: a refused purchase must not
    // write the key at all.
    EXPECT_FALSE(store.hasKey(keys::buyItem(1)));
    shop->OKButton();
    EXPECT_FALSE(nec->activeSelf());
}

TEST_F(VehicleStore, BrowsingShowsOwnershipAndBounds) {
    open();
    // Vehicle 1 is for sale on a fresh install, so buy replaces select and the price label follows
    // the row's 500.
    shop->Next();
    EXPECT_EQ(shop->arrayIndex, 1);
    EXPECT_TRUE(buy->activeSelf());
    EXPECT_FALSE(select->activeSelf());
    EXPECT_FALSE(selected->activeSelf());
    EXPECT_EQ(price->text, "500");
    shop->Next();
    shop->Next();  // at the last vehicle: only the click, the log line and the browsing buttons
    EXPECT_EQ(shop->arrayIndex, 2);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_TRUE(world.log().contains("Next"));
    shop->Previous();
    // Browsing vehicles that are not owned has hidden the mark, so it is switched on by hand;
    // still being on afterwards shows that this step back does not hide it.
    selected->setActive(true);
    shop->Previous();  // back to the owned, equipped vehicle 0: the selected mark stays
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
}

TEST_F(VehicleStore, SelectNeedsOwnership) {
    open(2);
    // Vehicle 2 is on show but not owned, so nothing may be written, not even a default.
    shop->Select();
    EXPECT_FALSE(store.hasKey(keys::EquipedItem));
    // Ownership is written straight to the store without reopening the panel, so Select has to
    // look it up at the time of the call.
    store.setInt(keys::buyItem(2), 1);
    shop->Select();
    EXPECT_EQ(store.getInt(keys::EquipedItem), 2);
}

TEST_F(VehicleStore, VideoRewardPaysAThousand) {
    // Starting from 7 shows that the reward is added to the balance and does not replace it: 7 +
    // 1000 = 1007.
    store.setInt(keys::Cash, 7);
    open();
    shop->adReward();
    EXPECT_EQ(store.getInt(keys::Cash), 1007);
    EXPECT_EQ(cash->text, "1007");
    // The video button goes away once the reward is paid.
    EXPECT_FALSE(video->activeSelf());
}

TEST_F(VehicleStore, BarsAndCameraEaseTowardsTheVehicleOnShow) {
    open(1);
    // Bars and camera approach their targets over several frames, so the test gives them 3 s and
    // then compares within a tolerance.
    runFor(3.0);
    EXPECT_NEAR(shop->specsSlider[1]->fillAmount(), 0.90f, 0.05f);
    // The camera settles 15 units back from the vehicle along its own view direction and 1 unit
    // up. With a forward of (0, 0, -1), for example, the spot (20, 0, 0) would give (20, 1, 15).
    glm::vec3 goal = glm::vec3(20, 0, 0) - camera->forward() * 15.0f + glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::distance(camera->position(), goal), 0.0f, 1e-2);
}

class JetStore : public Stores {
  protected:
    SceneObject *panel = nullptr, *buy = nullptr, *select = nullptr, *selected = nullptr, *nec = nullptr,
                *confirm = nullptr, *hud = nullptr, *next = nullptr, *prev = nullptr;
    JetSelection* jets = nullptr;

    void open(int first = 0) {
        panel = make("Jets");
        buy = control(panel, "Buy", true);
        select = control(panel, "Select", false);
        selected = control(panel, "Selected", false);
        nec = control(panel, "NEC", false);
        confirm = control(panel, "Confirm", false);
        hud = control(panel, "Hud", true);
        next = control(panel, "Next", true);
        // This store marks the ends of its list through Button::interactable and not by hiding the
        // object, so both arrows need a Button.
        next->add<Button>();
        prev = control(panel, "Prev", true);
        prev->add<Button>();
        jets = attach<JetSelection>(panel);
        jets->buyButton = buy;
        jets->selectButton = select;
        jets->selectedButton = selected;
        jets->NECMessage = nec;
        jets->ConfirmBuy = confirm;
        jets->hud = hud;
        jets->nextButton = next;
        jets->previousButton = prev;
        // The rows hold a position and no price, because a jet is unlocked by level and costs no
        // coins.
        jets->ModelSpecs = {{{0, 0, 0}}, {{30, 0, 0}}, {{60, 0, 0}}};
        jets->Items = 3;
        jets->arrayIndex = first;
        panel->setActive(true);
    }
};

TEST_F(JetStore, UnlockNeedsLevelFive) {
    // The two levels sit on either side of the limit. The refused case runs first, because the
    // successful one saves jet 1 as owned and that would carry over into a later pass.
    const std::pair<int, bool> cases[] = {{4, false}, {5, true}};
    for (auto [level, opens] : cases) {
        store.setInt(keys::Level_Number, level);
        open(1);
        jets->Buy();
        EXPECT_EQ(confirm->activeSelf(), opens) << level;
        EXPECT_EQ(nec->activeSelf(), !opens) << level;
        // The HUD is hidden behind either panel, the confirmation or the refusal, and both ways of
        // closing bring it back.
        EXPECT_FALSE(hud->activeSelf());
        if (opens)
            jets->Yes();
        else
            jets->OKButton();
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_EQ(store.getInt(keys::buyItem(1)) == 1, opens) << level;
        // Each pass builds a new panel, so the old one is removed at once instead of living on
        // beside the next.
        world.destroyImmediate(panel);
    }
    // No coins were ever granted, and a charge for the unlock would show here as a balance other
    // than 0.
    EXPECT_EQ(store.getInt(keys::Cash), 0);
}

TEST_F(JetStore, NextAndPreviousTreatTheEquippedJetDifferently) {
    // Jet 1 is owned and equipped before opening, so stepping onto it from either side takes the
    // equipped branch.
    store.setInt(keys::buyItem(1), 1);
    store.setInt(keys::EquipedItem, 1);
    store.setInt(keys::Level_Number, 3);
    open(0);
    // Both are switched on by hand so that the checks after Next can tell "left alone" from
    // "hidden".
    buy->setActive(true);
    selected->setActive(true);
    jets->Next();  // onto the equipped jet: only the select button changes
    EXPECT_TRUE(select->activeSelf());
    EXPECT_TRUE(buy->activeSelf());
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_TRUE(world.log().contains("Next3"));
    // Moves on to jet 2 so that Previous can arrive at the equipped jet from the other side.
    jets->Next();
    jets->Previous();  // onto the equipped jet: buy hidden, select shown
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(select->activeSelf());
    jets->Previous();
    jets->Previous();  // at the first jet: only the flags
    EXPECT_EQ(jets->arrayIndex, 0);
    // At index 0 the arrow stays in place but cannot be pressed, while the other remains usable.
    EXPECT_FALSE(prev->get<Button>()->interactable);
    EXPECT_TRUE(next->get<Button>()->interactable);
}

class CharacterStore : public Stores {
  protected:
    SceneObject *panel = nullptr, *buy = nullptr, *select = nullptr, *selected = nullptr, *nec = nullptr,
                *confirm = nullptr;
    std::vector<SceneObject*> cards;
    playerStoreManager* shop = nullptr;
    TextLabel* cash = nullptr;

    // Prices are passed as text because this store takes an item's price from its label;
    // scenePrice is only the ItemPrice the component starts with.
    void open(std::vector<std::string> prices, int scenePrice = 0) {
        panel = make("Characters");
        buy = control(panel, "Buy", true);
        select = control(panel, "Select", true);
        selected = control(panel, "Selected", false);
        nec = control(panel, "NEC", false);
        confirm = control(panel, "Confirm", false);
        shop = attach<playerStoreManager>(panel);
        shop->buy_button = buy;
        shop->select_button = select;
        shop->selected_button = selected;
        shop->NECMessage = nec;
        shop->ConfirmBuy = confirm;
        shop->FirstProperty = control(panel, "S1", true)->add<Slider>();
        shop->SecondProperty = control(panel, "S2", true)->add<Slider>();
        shop->ThirdProperty = control(panel, "S3", true)->add<Slider>();
        // The lists run in parallel: index i picks the card, model, price label, coin image and
        // three property values of one item, so each pass adds one entry to every list.
        for (size_t i = 0; i < prices.size(); ++i) {
            cards.push_back(control(panel, "Card", true));
            shop->itemSwipe.push_back(cards.back());
            shop->ModelSwipe.push_back(control(panel, "Model", true));
            auto* label = control(panel, "Price", true)->add<TextLabel>();
            label->text = prices[i];
            shop->ItemPrices.push_back(label);
            shop->ItemPricesImages.push_back(control(panel, "Coin", true));
            // Only the first property differs between items (0.1, then 0.2), so the first slider
            // tells which item is on show.
            shop->FirstValues.push_back(0.1f * (i + 1));
            shop->SecondValues.push_back(0.2f);
            shop->ThirdValues.push_back(0.3f);
        }
        cash = control(panel, "Cash", true)->add<TextLabel>();
        shop->totalCashText = cash;
        shop->ItemPrice = scenePrice;
        panel->setActive(true);
        // The checks wait for one frame after activation, so the store has also been through its
        // first update.
        frames(1);
    }
};

TEST_F(CharacterStore, FreshInstallShowsTheFirstItemEquipped) {
    open({"0", "300"});
    EXPECT_FALSE(buy->activeSelf());
    // Select started shown, so the store itself must replace it with the selected mark for an
    // equipped item.
    EXPECT_FALSE(select->activeSelf());
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_TRUE(cards[0]->activeSelf());
    EXPECT_FALSE(cards[1]->activeSelf());
    EXPECT_EQ(cash->text, "0");
    EXPECT_FLOAT_EQ(shop->FirstProperty->value(), 0.1f);
}

TEST_F(CharacterStore, PurchaseNeedsConfirmationAndShowsDollarText) {
    store.setInt(keys::Cash, 300);
    open({"0", "300"});
    shop->BtnController("Next");
    // The number is read from the label "300"; ItemPrice itself started at 0.
    EXPECT_EQ(shop->ItemPrice, 300);
    EXPECT_TRUE(buy->activeSelf());
    shop->YNButton("Yes");  // no confirmation yet: buys nothing
    EXPECT_FALSE(store.hasKey(keys::buyItem(1)));
    // Buy only opens the confirmation. Coins and ownership do not change until Yes is pressed.
    shop->BtnController("Buy");
    EXPECT_TRUE(confirm->activeSelf());
    shop->YNButton("Yes");
    EXPECT_EQ(store.getInt(keys::buyItem(1)), 1);
    EXPECT_EQ(store.getInt(keys::Cash), 0);
    // After a purchase the balance is written with a dollar sign, unlike the plain "0" shown on
    // opening.
    EXPECT_EQ(cash->text, "$ 0");
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_TRUE(select->activeSelf());
}

TEST_F(CharacterStore, OneCoinShortShowsTheMessage) {
    store.setInt(keys::Cash, 299);
    open({"0", "300"});
    shop->BtnController("Next");
    shop->BtnController("Buy");
    EXPECT_TRUE(nec->activeSelf());
    // A refused purchase must not leave a confirmation pending, or a later Yes could complete it.
    EXPECT_FALSE(shop->confirmation);
    shop->OKButton();
    EXPECT_FALSE(nec->activeSelf());
}

TEST_F(CharacterStore, EquipOfAnItemNotOwnedWritesNothing) {
    open({"0", "300"});
    shop->BtnController("Next");
    shop->BtnController("Equipe");
    // These two keys belong to the character store and differ from EquipedItem, which the vehicle
    // and jet tests use.
    EXPECT_FALSE(store.hasKey(keys::EquipeItem));
    EXPECT_FALSE(store.hasKey(keys::CurrentItem));
    // The refusal concerns the saved keys; the buttons still switch to the selected state.
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_FALSE(buy->activeSelf());
}

TEST_F(CharacterStore, PriceLabelThatIsNoNumberMakesTheItemUnbuyable) {
    // With this many coins a refusal cannot be blamed on the balance, only on the unreadable
    // price.
    store.setInt(keys::Cash, 100000);
    open({"0", "cheap!"});
    shop->BtnController("Next");
    shop->BtnController("Buy");
    EXPECT_TRUE(nec->activeSelf());
    EXPECT_FALSE(confirm->activeSelf());
    // The log entry names the label by its index, so a scene author can find the bad one.
    EXPECT_TRUE(world.log().contains("ItemPrices[1]"));
}

TEST_F(Stores, OwnershipIsSharedAcrossTheThreeStores) {
    store.setInt(keys::Cash, 5000);
    SceneObject* v = make("Vehicles");
    auto* vehicles = attach<StoreManager>(v);
    // Only item 2 is used, so the other rows stay empty; its fifth figure is the price of 800,
    // covered by the 5000 coins.
    vehicles->ModelSpecs = {{}, {}, {0, 0, 0, 0, 800, {}}};
    vehicles->Items = 3;
    vehicles->arrayIndex = 2;
    v->setActive(true);
    vehicles->Buy();
    // The checks on the other two screens mean nothing unless this purchase went through, hence
    // the assert.
    ASSERT_EQ(store.getInt(keys::buyItem(2)), 1);

    SceneObject* j = make("Jets");
    // Buy starts shown, so finding it hidden means the jet store read the ownership saved by the
    // vehicle store.
    SceneObject* jetBuy = control(j, "Buy", true);
    auto* jets = attach<JetSelection>(j);
    jets->buyButton = jetBuy;
    jets->ModelSpecs.resize(3);
    jets->Items = 3;
    jets->arrayIndex = 2;
    j->setActive(true);
    EXPECT_FALSE(jetBuy->activeSelf());

    SceneObject* c = make("Characters");
    SceneObject* charBuy = control(c, "Buy", true);
    auto* chars = attach<playerStoreManager>(c);
    chars->buy_button = charBuy;
    // Three cards make index 2 a valid item; the controls this check does not need stay
    // unassigned.
    for (int i = 0; i < 3; ++i) chars->itemSwipe.push_back(control(c, "Card", true));
    chars->arrayIndex = 2;
    c->setActive(true);
    frames(1);
    EXPECT_FALSE(charBuy->activeSelf());
}

}  // namespace
}  // namespace wg

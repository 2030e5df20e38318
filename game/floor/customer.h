#pragma once
// Customer: a guest or passer-by of the bar, a mesh-animated walking actor taken from the customer
// manager's pool. A passer-by walks a short way and vanishes; a guest queues, takes a drinks chair or a
// dance seat, pays into that place's coin heap and leaves; a VIP queues apart and leaves when its
// patience runs out.
//
//   customer.initState = ECustomerState::EnterWaiting;   // set by the manager right after the spawn
//   if (DrinksChair* chair = customer.GetDrinksChairInIdle()) chair->SetDrinkCustomer(&customer);
//
// - Its set-up (Awake) keeps the mesh player updating off screen, adds the render-order component,
//   registers the seven states, leaves turning to the actor base, switches the obstacle off and loads
//   its overhead display "Role"/"customer_ui" (none when that fails: a console error, and every use of
//   the display checks for none).
// - The obstacle is switched by the component's enabled flag, never by its object: templates put it on
//   the customer's root, which must stay active.
// - The "Dance" area goes in and out of the agent's area mask by its index; a mesh without the area
//   leaves the mask as it is, with one console error per customer object.
// - Every draw comes from the World's shared Random, so a seeded run repeats.
#include <string>

#include "engine/core/transform.h"
#include "game/floor/customer_attributes.h"
#include "game/floor/floor_enums.h"
#include "game/floor/mesh_actor.h"

class DanceSeat;
class DrinksChair;
class ProductItem;

class Customer : public MeshActor<Customer, CustomerAttributes, ECustomerState> {
  public:
    void Awake() override;

    void LoadView();
    // The actor's idle, then the agent disabled so standing customers are not pushed about.
    void OnIdle() override;
    void DoSit();
    void DoStand();
    void DoDance();
    // The "cup" child below the mesh player's object, where a drink is held; none without one.
    engine::Transform* FindDrinkPoint();
    // Holds the drink and plays the drinking animation.
    void DoDrink(ProductItem* item);

    // A free chair of the first unlocked, Idle drinks table that has one, in registration order.
    DrinksChair* GetDrinksChairInIdle();
    // A free seat of the first registered dance floor, while it is Idle.
    DanceSeat* GetDanceSeatInIdle();
    // The dance is over, a drink is wanted afterwards and no chair has been handed over yet.
    bool IsWaitDrinksChairWhenDancing();
    // A tap on a VIP: logged, and the VIP tutorial finished while it waits. Nothing else changes.
    void OnClickVip();
    // Shows the VIP tutorial hint over this VIP 0.15 s (unscaled) from now, unless it is finished or shown.
    void ShowVipTutorial();

    // Lets the agent plan through the "Dance" area, or keeps it out.
    void SetDanceArea(bool allowed);
    void SetObstacle(bool on);
    ECustomerState CurrentState() const;
    // The stand-up's end: at least 0.25 s after `beganAt` (game time) and the mesh found within 0.001 of
    // the body, which is then put on it. False means try again next frame.
    bool FinishStandUp(float beganAt);
    // The coin sound of a payment, while the bar view is shown.
    void PlayPaySound();
    // A chair, seat or table gone from under the customer: a console error, then Leave.
    void LeaveWithout(const char* partner);

  private:
    bool _danceAreaReported = false;
};

// Whether the bar view is shown; with no economy manager the bar counts as shown.
bool CustomerInIdle();

/*
 * Fills a type registry with the app types and then the widget components, pairing each class and
 * listed member with a string. The strings repeat the C++ identifiers letter by letter, odd
 * spellings included, but the compiler doesn't tie the two together: renaming a member forces a
 * change to the pointer and leaves the string as it was. Taking &Class::member needs the complete
 * class, hence the widget includes, and the member has to be accessible from here. A new widget
 * therefore needs both an include and an entry.
 */
#include "framework/app/widgets/register_widget_types.h"

#include "engine/core/scene_object.h"

#include "engine/ui/event_trigger.h"
#include "framework/app/orv_ui_strench.h"
#include "framework/app/register_app_types.h"
#include "framework/app/widgets/adjust_size.h"
#include "framework/app/widgets/full_screen_sprite_renderer.h"
#include "framework/app/widgets/game_button.h"
#include "framework/app/widgets/game_slider.h"
#include "framework/app/widgets/orv_audio.h"
#include "framework/app/widgets/orv_bg_img_button.h"
#include "framework/app/widgets/orv_button_move_effect.h"
#include "framework/app/widgets/orv_button_rotate_effect.h"
#include "framework/app/widgets/orv_button_scale_effect.h"
#include "framework/app/widgets/orv_color_button.h"
#include "framework/app/widgets/orv_double_click.h"
#include "framework/app/widgets/orv_dragable.h"
#include "framework/app/widgets/orv_dragable3d.h"
#include "framework/app/widgets/orv_dropable.h"
#include "framework/app/widgets/orv_dynamic_node_prog.h"
#include "framework/app/widgets/orv_frame_img.h"
#include "framework/app/widgets/orv_grey.h"
#include "framework/app/widgets/orv_half_ui_strench.h"
#include "framework/app/widgets/orv_image_count_down.h"
#include "framework/app/widgets/orv_joystick.h"
#include "framework/app/widgets/orv_long_touch_button.h"
#include "framework/app/widgets/orv_obj_loop_show.h"
#include "framework/app/widgets/orv_progress_bar.h"
#include "framework/app/widgets/orv_raw_img_ref_obj.h"
#include "framework/app/widgets/orv_ring_marker.h"
#include "framework/app/widgets/orv_scale_button.h"
#include "framework/app/widgets/orv_swich_page.h"
#include "framework/app/widgets/orv_tab_cr_like.h"
#include "framework/app/widgets/orv_tab_list_ctrl.h"
#include "framework/app/widgets/orv_text_change.h"
#include "framework/app/widgets/player_hud.h"

namespace Lum {

void RegisterWidgetTypes(engine::TypeRegistry& types) {
    // Runs first on the same registry, so one call to this function covers both sets.
    RegisterAppTypes(types);
    // Button feedback.
    types.Component<OrvAudio>("OrvAudio")
        .Field("defalut", &OrvAudio::defalut)
        .Field("down", &OrvAudio::down)
        .Field("up", &OrvAudio::up);
    // The member pointer carries the class and the value type, so a mistyped member fails to
    // compile while a mistyped string does not.
    types.Component<OrvBgImgButton>("OrvBgImgButton")
        .Field("hoverSprite", &OrvBgImgButton::hoverSprite)
        .Field("pressSprite", &OrvBgImgButton::pressSprite)
        .Field("upSprite", &OrvBgImgButton::upSprite)
        .Field("btnSprite", &OrvBgImgButton::btnSprite);
    types.Component<OrvColorButton>("OrvColorButton")
        .Field("hoverColor", &OrvColorButton::hoverColor)
        .Field("pressColor", &OrvColorButton::pressColor)
        .Field("disableColor", &OrvColorButton::disableColor)
        .Field("imgs", &OrvColorButton::imgs);
    types.Component<OrvDoubleClick>("OrvDoubleClick").Field("interval", &OrvDoubleClick::interval);
    // Shares its field names with the rotate effect below, but each pointer is bound to its own
    // class, so a change to one entry doesn't reach the other.
    types.Component<OrvButtonMoveEffect>("OrvButtonMoveEffect")
        .Field("x", &OrvButtonMoveEffect::x)
        .Field("y", &OrvButtonMoveEffect::y)
        .Field("z", &OrvButtonMoveEffect::z)
        .Field("time", &OrvButtonMoveEffect::time)
        .Field("delay", &OrvButtonMoveEffect::delay);
    types.Component<OrvButtonRotateEffect>("OrvButtonRotateEffect")
        .Field("x", &OrvButtonRotateEffect::x)
        .Field("y", &OrvButtonRotateEffect::y)
        .Field("z", &OrvButtonRotateEffect::z)
        .Field("time", &OrvButtonRotateEffect::time)
        .Field("delay", &OrvButtonRotateEffect::delay)
        .Field("bl", &OrvButtonRotateEffect::bl);
    types.Component<OrvButtonScaleEffect>("OrvButtonScaleEffect")
        .Field("commonScale", &OrvButtonScaleEffect::commonScale)
        .Field("toScale", &OrvButtonScaleEffect::toScale)
        .Field("time", &OrvButtonScaleEffect::time);
    // Base names the engine class this one is registered on top of; no field is listed here for
    // GameButton itself, and GameSlider follows the same pattern with engine::Slider.
    types.Component<GameButton>("GameButton").Base<engine::Button>();
    types.Component<GameSlider>("GameSlider").Base<engine::Slider>();
    // Drag and drop.
    types.Component<OrvDragable>("OrvDragable")
        .Field("copyPrefab", &OrvDragable::copyPrefab)
        .Field("container", &OrvDragable::container)
        .Field("renderCam", &OrvDragable::renderCam);
    types.Component<OrvDragable3d>("OrvDragable3d")
        .Field("renderCam", &OrvDragable3d::renderCam)
        .Field("lockAxis", &OrvDragable3d::lockAxis);
    // Registered by name alone, without fields or methods.
    types.Component<OrvDropable>("OrvDropable");
    // Joystick and touch buttons.
    types.Component<OrvJoystick>("OrvJoystick")
        .Field("dir", &OrvJoystick::dir)
        .Field("bg", &OrvJoystick::bg)
        .Field("relocateSpeed", &OrvJoystick::relocateSpeed);
    types.Component<OrvLongTouchButton>("OrvLongTouchButton")
        .Field("longPressTime", &OrvLongTouchButton::longPressTime)
        .Field("pressInterval", &OrvLongTouchButton::pressInterval);
    // Only the tuning values are listed: m_selfScale is read from the transform in Start and tween
    // is a running handle. With the defaults a press shows 0.9 of the starting scale, and a
    // release goes to 1.05 over 0.1 s and back to 1 over 0.05 s.
    types.Component<OrvScaleButton>("OrvScaleButton")
        .Field("hoverScale", &OrvScaleButton::hoverScale)
        .Field("pressScale", &OrvScaleButton::pressScale)
        .Field("upScale", &OrvScaleButton::upScale)
        .Field("upTime", &OrvScaleButton::upTime)
        .Field("finalTime", &OrvScaleButton::finalTime);
    types.Component<OrvRawImgRefObj>("OrvRawImgRefObj").Field("bindObj", &OrvRawImgRefObj::bindObj);
    // Tabs and pages.
    types.Component<OrvTabCRLike>("OrvTabCRLike")
        .Field("normalSprite", &OrvTabCRLike::normalSprite)
        .Field("selectSprite", &OrvTabCRLike::selectSprite)
        .Field("tweenDuration", &OrvTabCRLike::tweenDuration)
        .Field("easeType", &OrvTabCRLike::easeType)
        .Field("curSelectIndex", &OrvTabCRLike::curSelectIndex)
        .Field("buttons", &OrvTabCRLike::buttons)
        .Field("effect", &OrvTabCRLike::effect);
    // The two lists are parallel: entry i of selectTabList is shown for button i of tabBtnList, so
    // they must keep the same order. m_preIndex is left out because Init overwrites it with
    // initSelectIndex.
    types.Component<OrvTabListCtrl>("OrvTabListCtrl")
        .Field("tabBtnList", &OrvTabListCtrl::tabBtnList)
        .Field("selectTabList", &OrvTabListCtrl::selectTabList)
        .Field("initSelectIndex", &OrvTabListCtrl::initSelectIndex);
    // The order of this list matters beyond lookup: the tabs not selected are stacked in its
    // reverse.
    types.Component<OrvSwichPage>("OrvSwichPage").Field("PageButtonTab", &OrvSwichPage::PageButtonTab);
    // Countdown, progress, looped show, ring marker.
    types.Component<OrvImageCountDown>("OrvImageCountDown")
        .Field("seconds", &OrvImageCountDown::seconds)
        .Field("circleImg", &OrvImageCountDown::circleImg)
        .Field("interval", &OrvImageCountDown::interval);
    // The key is spelled forground like the member; another spelling would be a different key.
    types.Component<OrvProgressBar>("OrvProgressBar")
        .Field("background", &OrvProgressBar::background)
        .Field("forground", &OrvProgressBar::forground);
    // Method binds a member function to a name the way Field binds a data member; in this function
    // only this entry and OrvFrameImg use it.
    types.Component<OrvObjLoopShow>("OrvObjLoopShow")
        .Field("objTab", &OrvObjLoopShow::objTab)
        .Field("loopTimes", &OrvObjLoopShow::loopTimes)
        .Method("StartPlayImg", &OrvObjLoopShow::StartPlayImg)
        .Method("StopPlayImg", &OrvObjLoopShow::StopPlayImg);
    // The three references and speed are inputs. Init looks up handle3d under marker, the angles
    // and the direction are computed at run time, and the handle callback comes through
    // BindHandle3d, so those are not listed. Init and StartRun are plain methods, not overrides,
    // so code has to call them once the references are set.
    types.Component<OrvRingMarker>("OrvRingMarker")
        .Field("marker", &OrvRingMarker::marker)
        .Field("activer", &OrvRingMarker::activer)
        .Field("ringer", &OrvRingMarker::ringer)
        .Field("speed", &OrvRingMarker::speed);
    // Text effects, stretch, HUD.
    types.Component<OrvTextChange>("OrvTextChange")
        .Field("changeSpeed", &OrvTextChange::changeSpeed)
        .Field("changeTime", &OrvTextChange::changeTime);
    types.Component<OrvUIStrench>("OrvUIStrench");
    types.Component<OrvHalfUIStrench>("OrvHalfUIStrench").Field("isLeft", &OrvHalfUIStrench::isLeft);
    // No fields: Init takes the layer, canvas and camera from UIRoot2d, and AddPlayer fills the
    // map at run time.
    types.Component<PlayerHud>("PlayerHud");
    // Node progress, frame image.
    types.Component<OrvDynamicNodeProg>("OrvDynamicNodeProg")
        .Field("nodePrefab", &OrvDynamicNodeProg::nodePrefab)
        .Field("orvProgressBar", &OrvDynamicNodeProg::orvProgressBar)
        .Field("eDynamicNodeType", &OrvDynamicNodeProg::eDynamicNodeType)
        .Field("gap", &OrvDynamicNodeProg::gap)
        .Field("handle", &OrvDynamicNodeProg::handle);
    types.Component<OrvFrameImg>("OrvFrameImg")
        .Field("fps", &OrvFrameImg::fps)
        .Field("playOnAwake", &OrvFrameImg::playOnAwake)
        .Field("sprites", &OrvFrameImg::sprites)
        .Field("playOnce", &OrvFrameImg::playOnce)
        .Method("SetUp", &OrvFrameImg::SetUp)
        .Method("Play", &OrvFrameImg::Play)
        .Method("Pause", &OrvFrameImg::Pause)
        .Method("Stop", &OrvFrameImg::Stop);
    // The leading underscore of _isGrey is part of the key.
    types.Component<OrvGrey>("OrvGrey").Field("greyMats", &OrvGrey::greyMats).Field("_isGrey", &OrvGrey::_isGrey);
    // Layout helpers.
    types.Component<AdjustSize>("AdjustSize").Field("child", &AdjustSize::child);
    types.Component<FullScreenSpriteRenderer>("FullScreenSpriteRenderer");
}

}  // namespace Lum

/*
 * Holds the event identifiers as string constants, together with a list of pointers to them for
 * code that has to go through the whole set. Publisher and subscriber meet only through the text,
 * so a changed value must also change wherever that text is kept separately, as in the economy. A
 * new identifier needs both a constant and an entry in All, and the array size has to grow with
 * it.
 */
#pragma once
// CrossConst: the event identifiers published and subscribed on the cross-context event hub. The economy,
// below the floor, keeps its own texts of the same values.
#include <array>
#include <string>

// The inline statics have a single definition for the whole program, so the addresses listed in
// All are the same in every source file that includes this header.
struct CrossConst {
    static inline const std::string SOUND_MUTE_VALUE = "SoundMuteValue";
    // Some values start with a capital and others with a small letter. String comparison is
    // case-sensitive, so a separately kept copy has to repeat the exact spelling.
    static inline const std::string SET_ANALYSIS_HTTP = "SetAnalysisHttp";
    // Distinct from "LogicStart", "LevelStart", "idleStart" and "idleLevelStart" below; the five
    // differ in text and do not stand in for one another.
    static inline const std::string GAME_START = "gameStart";
    static inline const std::string GAME_OVER = "gameOver";
    static inline const std::string MONEY_CHANGE_NOTIFY = "moneyChangeNotify";
    static inline const std::string PLAY_WIN_EFFECT = "playWinEffect";
    static inline const std::string SHOW_FINISH = "showFinish";
    static inline const std::string FINISH_CLICKED = "finishClicked";
    static inline const std::string LOGIC_START = "LogicStart";
    static inline const std::string SHOW_UILIST = "showUIList";
    // "itemSelected", "itemSelectPause" and "itemClicked" are three separate identifiers despite
    // their similar names.
    static inline const std::string ITEM_SELECTED = "itemSelected";
    static inline const std::string SHOW_PROGRESS_EVENT = "showProgressEvent";
    static inline const std::string IDLE_START = "idleStart";
    static inline const std::string IDLE_END = "idleEnd";
    static inline const std::string IDLE_LEVEL_START = "idleLevelStart";
    static inline const std::string IDLE_LEVEL_END = "idleLevelEnd";
    static inline const std::string IDLE_REWARD = "idleReward";
    static inline const std::string SHOW_PRODUCT_REDPOINT = "showProductRedpoint";
    static inline const std::string SHOW_SHOP_TUTORIAL = "showShopTutorial";
    static inline const std::string VIP_ORDER = "vipOrder";
    static inline const std::string PLAY_SHOP_SHAKE = "playShopShake";
    static inline const std::string SHOW_IDLE_BUTTONS = "showIdleButtons";
    static inline const std::string SET_CHANNEL = "SetChannel";
    static inline const std::string SET_DIALOG_DATA = "SetDialogData";
    static inline const std::string IS_SHOW_DIALOG = "isShowDialog";
    static inline const std::string LEVEL_START = "LevelStart";
    static inline const std::string REFRESH_COIN = "RefreshCoin";
    static inline const std::string REFRESH_WAVE_PROGRESS = "RefreshWaveProgress";
    static inline const std::string REFRESH_WAVE_CD = "RefreshWaveCD";
    // The value does not follow the constant's name: a search for the text has to look for
    // "OpenResult", not "LevelResult".
    static inline const std::string LEVEL_RESULT = "OpenResult";
    static inline const std::string ITEM_SELECT_PAUSE = "itemSelectPause";
    static inline const std::string SHOW_PERCENT = "showPercent";
    static inline const std::string REFRESH_PERCENT = "refreshPercent";
    static inline const std::string SHOW_UNDO = "showUndo";
    static inline const std::string ROLL_STOP = "rollStop";
    static inline const std::string UNDO_CLICKED = "undoClicked";
    static inline const std::string ITEM_CLICKED = "itemClicked";
    static inline const std::string GROOVE_RESET = "grooveReset";
    static inline const std::string STEP_LIST = "stepList";
    static inline const std::string LEVEL_STEPS = "levelSteps";
    static inline const std::string CUR_LEVEL_STEP = "curLevelStep";
    static inline const std::string MACHINE_STOP = "machineStop";
    // This value is also the beginning of "circleHide" and "circleColor", so identifiers have to
    // be compared whole and not by prefix.
    static inline const std::string CIRCLE = "circle";
    static inline const std::string CIRCLE_HIDE = "circleHide";
    static inline const std::string TIP_IMAGE = "tipImage";
    static inline const std::string CIRCLE_COLOR = "circleColor";
    static inline const std::string ROLE_CREATE = "roleCreate";
    static inline const std::string GROOVE_IMG_POS = "GrooveImgPos";
    static inline const std::string SHOW_PAINT_SURE = "showPaintSure";
    static inline const std::string CHOOSE_PAINT_SURE = "choosePaintSure";
    // Singular here and plural in "hideTieLocks", so one text cannot be formed from the other by
    // swapping the verb.
    static inline const std::string SHOW_TIE_LOCK = "showTieLock";
    static inline const std::string HIDE_TIE_LOCKS = "hideTieLocks";

    // Every identifier, in declared order.
    static const std::array<const std::string*, 52>& All() {
        // The size appears here and in the return type, and both must match the number of entries.
        // Too many entries fail to compile, but too few leave null pointers at the end, which a
        // caller that dereferences each element would hit. Adding one identifier therefore means
        // 53 in both places and one more line in the list.
        static const std::array<const std::string*, 52> all = {
            &SOUND_MUTE_VALUE,
            &SET_ANALYSIS_HTTP,
            &GAME_START,
            &GAME_OVER,
            &MONEY_CHANGE_NOTIFY,
            &PLAY_WIN_EFFECT,
            &SHOW_FINISH,
            &FINISH_CLICKED,
            &LOGIC_START,
            &SHOW_UILIST,
            &ITEM_SELECTED,
            &SHOW_PROGRESS_EVENT,
            &IDLE_START,
            &IDLE_END,
            &IDLE_LEVEL_START,
            &IDLE_LEVEL_END,
            &IDLE_REWARD,
            &SHOW_PRODUCT_REDPOINT,
            &SHOW_SHOP_TUTORIAL,
            &VIP_ORDER,
            &PLAY_SHOP_SHAKE,
            &SHOW_IDLE_BUTTONS,
            &SET_CHANNEL,
            &SET_DIALOG_DATA,
            &IS_SHOW_DIALOG,
            &LEVEL_START,
            &REFRESH_COIN,
            &REFRESH_WAVE_PROGRESS,
            &REFRESH_WAVE_CD,
            &LEVEL_RESULT,
            &ITEM_SELECT_PAUSE,
            &SHOW_PERCENT,
            &REFRESH_PERCENT,
            &SHOW_UNDO,
            &ROLL_STOP,
            &UNDO_CLICKED,
            &ITEM_CLICKED,
            &GROOVE_RESET,
            &STEP_LIST,
            &LEVEL_STEPS,
            &CUR_LEVEL_STEP,
            &MACHINE_STOP,
            &CIRCLE,
            &CIRCLE_HIDE,
            &TIP_IMAGE,
            &CIRCLE_COLOR,
            &ROLE_CREATE,
            &GROOVE_IMG_POS,
            &SHOW_PAINT_SURE,
            &CHOOSE_PAINT_SURE,
            &SHOW_TIE_LOCK,
            &HIDE_TIE_LOCKS
        };
        // The array is built on the first call and lasts until the program ends, so callers may
        // keep the reference. Its elements point at the constants themselves and copy no text.
        return all;
    }
};

/*
 * Lists the buses and the sounds that can be named in code, with one enum type for music, one for
 * effects and one for voices. Apart from None, every sound's name begins with the name of a bus
 * and an underscore, and that prefix matches the list it stands in. The values are in lower case,
 * unlike other enums here, because their spelling is data: a renamed value asks for another sound
 * group. The compiler checks that a value exists in the list, but not that the audio data has a
 * group of that name.
 */
#pragma once

#include "engine/core/Enum.h"

// Each value's name is the name of a bus or a sound group.
namespace Lurewick {

// These three names are also the prefixes of the lists below: "bgm" for Bgm, "fx" for Fx and
// "voice" for Voice. There is no None here, unlike in the sound lists, so a Bus value always names
// a bus.
NAMED_ENUM(Bus, bgm, fx, voice);

// None is the entry for no music. Some events have a sound in more than one list: bgm_fishing_fail
// is here and fx_fishing_fail is in Fx, and the opening of items has bgm_openitem_one and
// bgm_openitem_ten here beside the fx_openitem names there. They are different values of different
// types, so one cannot be passed for the other by mistake. The supporter tracks are numbered with
// two digits, from 01 to 04.
NAMED_ENUM(Bgm, None, bgm_supporter01, bgm_supporter02, bgm_supporter03, bgm_supporter04, bgm_ui_episode,
           bgm_fighting_episode, bgm_fighting_contest, bgm_fighting_cooperate, bgm_landing, bgm_result_inside,
           bgm_result_outside, bgm_fishing_fail, bgm_openitem_one, bgm_openitem_ten, bgm_title);

// The order is not sorted and the numbering is not uniform, so search for the whole name before
// adding one. For example, fx_ui_good02 stands before fx_ui_good01, fx_ui_noti_slide01 and
// fx_ui_noti_slide02 are far apart, and fx_ui_whistle is followed by fx_ui_whistle2 without a
// zero. The fx_narrator sounds belong here although Voice has narrator lines of its own; the
// prefix decides the list. A new value at the end leaves the numbers of the others as they are,
// while one in the middle shifts all that follow it.
NAMED_ENUM(Fx, None, fx_env_seagull, fx_env_sea, fx_btn_main, fx_btn_sub, fx_btn_common, fx_btn_tap, fx_btn_cancel,
           fx_btn_check, fx_btn_receive, fx_ui_evolution_try, fx_ui_evolution_success, fx_ui_evolution_fail,
           fx_ui_good02, fx_ui_whistle, fx_ui_whistle2, fx_ui_good01, fx_ui_supporter_event, fx_ui_noti_slide01,
           fx_ui_countdown, fx_ui_counthorn, fx_water_splash, fx_btn_reel_on, fx_rod_throw, fx_water_plop,
           fx_ui_bite_time, fx_ui_bite_success, fx_ui_bite_fail, fx_ui_warning01, fx_ui_warning02, fx_ui_subtitle_ready,
           fx_ui_subtitle_cast, fx_ui_subtitle_wait, fx_ui_subtitle_def, fx_rod_spool, fx_rod_unwind, fx_rod_draw,
           fx_ui_event, fx_ui_event_control, fx_ui_event_side, fx_ui_noti_slide02, fx_ui_striking_contact,
           fx_ui_striking_push, fx_ui_striking_point, fx_ui_count, fx_ui_striking_ball, fx_btn_skill_mc,
           fx_btn_skill_pro, fx_fishing_fail, fx_water_landing, fx_ui_fish_result, fx_fish_result, fx_fish_touch,
           fx_ui_mark, fx_ui_cutesize, fx_ui_result_cartoon, fx_ui_levelup, fx_narrator_fight, fx_narrator_attack01,
           fx_narrator_attack02, fx_narrator_attack03, fx_narrator_suffer, fx_ui_alert, fx_event_shock01,
           fx_event_shock02, fx_event_shock03, fx_event_disappoint01, fx_event_angry01, fx_event_thunder,
           fx_event_cook_boiling, fx_event_alert, fx_event_radar, fx_openitem_normal, fx_openitem_high, fx_openitem_all,
           fx_openitem_pot, fx_ui_bell, fx_openitem_all_normal, fx_openitem_all_high, fx_ui_cooking, fx_ui_cooking_set,
           fx_ui_cooking_cheer, fx_ui_cooking_intro);

// Many names follow a pattern of group, speaker and take, as in voice_select_mc01_03, but the
// groups are not equally full. The select group has three takes for each of mc01 to mc04 and pro01
// to pro09, and the relationship group has two. The item, home, victory and emotion groups have
// only mc speakers, and supporter_open has no mc02. Emotion takes vary as well: smile has six for
// mc01 but two for mc02. Code that builds a name from numbers must therefore allow for one that is
// not in the list.
NAMED_ENUM(
    Voice, None, voice_narrator_title, voice_narrator_begin_broadcast, voice_narrator_begin_match,
    voice_narrator_begin_cooperation, voice_narrator_success, voice_narrator_fail, voice_narrator_retry,
    voice_narrator_badge, voice_skill_mc01_broadcast, voice_skill_mc01_cooperation, voice_skill_mc02_broadcast,
    voice_skill_mc02_cooperation, voice_skill_mc03_broadcast, voice_skill_mc03_cooperation, voice_skill_mc04_broadcast,
    voice_skill_mc04_cooperation, voice_skill_pro01_01, voice_skill_pro01_02, voice_skill_pro02_01,
    voice_skill_pro02_02, voice_skill_pro03_01, voice_skill_pro03_02, voice_skill_pro04_01, voice_skill_pro04_02,
    voice_skill_pro05_01, voice_skill_pro05_02, voice_skill_pro06_01, voice_skill_pro06_02, voice_skill_pro07_01,
    voice_skill_pro07_02, voice_skill_pro08_01, voice_skill_pro08_02, voice_skill_pro09_01, voice_skill_pro09_02,
    voice_select_mc01_01, voice_select_mc01_02, voice_select_mc01_03, voice_select_mc02_01, voice_select_mc02_02,
    voice_select_mc02_03, voice_select_mc03_01, voice_select_mc03_02, voice_select_mc03_03, voice_select_mc04_01,
    voice_select_mc04_02, voice_select_mc04_03, voice_select_pro01_01, voice_select_pro01_02, voice_select_pro01_03,
    voice_select_pro02_01, voice_select_pro02_02, voice_select_pro02_03, voice_select_pro03_01, voice_select_pro03_02,
    voice_select_pro03_03, voice_select_pro04_01, voice_select_pro04_02, voice_select_pro04_03, voice_select_pro05_01,
    voice_select_pro05_02, voice_select_pro05_03, voice_select_pro06_01, voice_select_pro06_02, voice_select_pro06_03,
    voice_select_pro07_01, voice_select_pro07_02, voice_select_pro07_03, voice_select_pro08_01, voice_select_pro08_02,
    voice_select_pro08_03, voice_select_pro09_01, voice_select_pro09_02, voice_select_pro09_03,
    voice_relationship_mc01_01, voice_relationship_mc01_02, voice_relationship_mc02_01, voice_relationship_mc02_02,
    voice_relationship_mc03_01, voice_relationship_mc03_02, voice_relationship_mc04_01, voice_relationship_mc04_02,
    voice_relationship_pro01_01, voice_relationship_pro01_02, voice_relationship_pro02_01, voice_relationship_pro02_02,
    voice_relationship_pro03_01, voice_relationship_pro03_02, voice_relationship_pro04_01, voice_relationship_pro04_02,
    voice_relationship_pro05_01, voice_relationship_pro05_02, voice_relationship_pro06_01, voice_relationship_pro06_02,
    voice_relationship_pro07_01, voice_relationship_pro07_02, voice_relationship_pro08_01, voice_relationship_pro08_02,
    voice_relationship_pro09_01, voice_relationship_pro09_02, voice_item_mc01_01, voice_item_mc01_02,
    voice_item_mc01_03, voice_item_mc01_04, voice_item_mc02_01, voice_item_mc02_02, voice_item_mc02_03,
    voice_item_mc02_04, voice_item_mc03_01, voice_item_mc03_02, voice_item_mc03_03, voice_item_mc03_04,
    voice_item_mc04_01, voice_item_mc04_02, voice_item_mc04_03, voice_item_mc04_04, voice_narrator_training,
    voice_narrator_end, voice_supporter_open_mc01, voice_supporter_open_mc03, voice_supporter_open_mc04,
    voice_supporter_open_pro01, voice_supporter_open_pro02, voice_supporter_open_pro03, voice_supporter_open_pro04,
    voice_supporter_open_pro05, voice_supporter_open_pro06, voice_supporter_open_pro07, voice_supporter_open_pro08,
    voice_supporter_open_pro09, voice_home_mc01, voice_home_mc02, voice_home_mc03, voice_home_mc04, voice_infor_mc01,
    voice_infor_mc02, voice_infor_mc03, voice_infor_mc04, voice_infor_pro01, voice_infor_pro02, voice_infor_pro03,
    voice_infor_pro04, voice_infor_pro05, voice_infor_pro06, voice_infor_pro07, voice_infor_pro08, voice_infor_pro09,
    voice_victory_mc01, voice_victory_mc02, voice_victory_mc03, voice_victory_mc04, voice_emotion_basic_mc01_01,
    voice_emotion_basic_mc01_02, voice_emotion_basic_mc01_03, voice_emotion_basic_mc01_04,
    voice_emotion_surprise_mc01_01, voice_emotion_surprise_mc01_02, voice_emotion_surprise_mc01_03,
    voice_emotion_sad_mc01_01, voice_emotion_sad_mc01_02, voice_emotion_smile_mc01_01, voice_emotion_smile_mc01_02,
    voice_emotion_smile_mc01_03, voice_emotion_smile_mc01_04, voice_emotion_smile_mc01_05, voice_emotion_smile_mc01_06,
    voice_emotion_angry_mc01_01, voice_emotion_angry_mc01_02, voice_emotion_angry_mc01_03, voice_emotion_angry_mc01_04,
    voice_emotion_angry_mc01_05, voice_emotion_basic_mc02_01, voice_emotion_basic_mc02_02, voice_emotion_basic_mc02_03,
    voice_emotion_basic_mc02_04, voice_emotion_basic_mc02_05, voice_emotion_surprise_mc02_01,
    voice_emotion_surprise_mc02_02, voice_emotion_sad_mc02_01, voice_emotion_sad_mc02_02, voice_emotion_smile_mc02_01,
    voice_emotion_smile_mc02_02, voice_emotion_angry_mc02_01, voice_emotion_angry_mc02_02, voice_emotion_basic_mc03_01,
    voice_emotion_basic_mc03_02, voice_emotion_surprise_mc03_01, voice_emotion_surprise_mc03_02,
    voice_emotion_sad_mc03_01, voice_emotion_sad_mc03_02, voice_emotion_smile_mc03_01, voice_emotion_smile_mc03_02,
    voice_emotion_angry_mc03_01, voice_emotion_angry_mc03_02, voice_emotion_basic_mc04_01, voice_emotion_basic_mc04_02,
    voice_emotion_surprise_mc04_01, voice_emotion_surprise_mc04_02, voice_emotion_sad_mc04_01,
    voice_emotion_sad_mc04_02, voice_emotion_smile_mc04_01, voice_emotion_smile_mc04_02, voice_emotion_angry_mc04_01,
    voice_emotion_angry_mc04_02, voice_shop_enter, voice_shop_tip, voice_eventshop_btn, voice_eventshop_enter,
    voice_event_enter, voice_event_btn, voice_title_mc);

}  // namespace Lurewick

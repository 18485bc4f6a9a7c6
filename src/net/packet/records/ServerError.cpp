/*
 * Turns a server error code into a short Korean text through a single switch. A code without a
 * text of its own falls back to the name of its enumerator, so a new code still gives a
 * description before anyone writes one.
 */
#include "net/packet/records/ServerError.h"

namespace Lurewick::Packet {

std::string GetDescription(SERVER_ERROR code) {
    using enum SERVER_ERROR;
    switch (code) {
        case SUCCEED: return "처리 성공";
        case USER_VERIFY_ERROR: return "공격적인 연결";
        case OTHER_CONNECTION_DETECTED: return "다른 연결이 감지";
        case USER_BLOCK_TURE: return "유저 블락";
        case MAINTENANCE: return "점검 중";
        case SYSTEM_ABUSE_ERROR: return "불법 시스템";
        case SYSTEM_ERROR: return "시스템 오류";
        case INVALID_REQUEST: return "잘못된 요청";
        case USER_SESSION_END: return "세션 만료";
        case USER_NAME_LENGTH_ERROR: return "유저 닉네임 길이 초과";
        case OVERLAP_NICKNAME_NAME: return "유저 닉네임 중복";
        case ILLEGAL_USER_NICKNAME: return "잘못된 캐릭터 이름";
        case CHANGED_BATTLE_STAGE_INDEX: return "배틀스테이지 인덱스가 변경됨";
        case NOT_ENOUHG_COLA: return "콜라 부족";
        case EXCESS_ITEM_MAXCOUNT: return "최대 보유 수 초과";
        case NOT_FIND_MISSION_DATA: return "미션 정보를 찾을 수 없음";
        case SOLDOUT_PRODUCT: return "상품이 다 팔림";
        case NOT_FIND_SPECIAL_PRODUCT: return "없는 특별상품 정보";
        // Here the other player's friend list is full; TARGET_RESPONS_FRIEND_MAX below is about
        // too many received friend requests.
        case TARGET_FRIEND_MAX: return "친구의 친구가 꽉참";
        case NOT_FIND_SEARCH_FRIEND: return "친구 검색 결과 없음";
        case TARGET_RESPONS_FRIEND_MAX: return "받은 친구 신청 제한을 초과";
        case ALREADY_FRIEND_RESPONSE: return "이미 나에게 친구 신청을 한 친구";
        // With this branch present, a compiler's usual check for unhandled enumerators stays quiet
        // about codes that lack a text.
        default: return Engine::EnumName(code);
    }
}

}  // namespace Lurewick::Packet

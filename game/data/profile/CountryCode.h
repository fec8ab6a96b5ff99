#pragma once
// The regions a profile can show a flag for: NONE (0), then 239 names in their
// stored order. Most are two-letter region codes; the regional and group flags
// (US_HI, GB_SCT, PT_AZ, TIBET, EU, ...) match only a text equal to their name.
#include <optional>
#include <string_view>

#define BRASSMOOR_COUNTRY_CODES(X) \
    X(NONE) X(AF) X(AX) X(AL) X(DZ) X(AS) X(AD) X(AO) X(AI) X(AG) X(AR) X(AM) X(AW) X(AU) X(AT) X(AZ) X(PT_AZ) \
    X(BS) X(BH) X(BD) X(BB) X(BY) X(BE) X(BZ) X(BJ) X(BM) X(BT) X(BO) X(BQ) X(BA) X(BW) X(BR) X(IO) X(VG) \
    X(BN) X(BG) X(BF) X(BI) X(KH) X(CM) X(CA) X(CV) X(KY) X(CF) X(TD) X(CL) X(CN) X(CX) X(CC) X(CO) X(KM) \
    X(CK) X(CR) X(HR) X(CU) X(CW) X(CY) X(CZ) X(CD) X(DK) X(DJ) X(DM) X(DO) X(TL) X(EC) X(EG) X(SV) X(EN) \
    X(GQ) X(ER) X(EE) X(ET) X(EU) X(FK) X(FO) X(FJ) X(FI) X(FR) X(PF) X(GA) X(GM) X(GE) X(DE) X(GH) X(GI) \
    X(GR) X(GL) X(GD) X(GU) X(GT) X(GG) X(GN) X(GW) X(HT) X(US_HI) X(HN) X(HK) X(HU) X(IS) X(IN) X(ID) X(IR) \
    X(IQ) X(IE) X(IT) X(CI) X(JM) X(JP) X(JE) X(JO) X(KZ) X(KE) X(KI) X(XK) X(KW) X(KG) X(LA) X(LV) X(LB) \
    X(LS) X(LR) X(LY) X(LI) X(LT) X(LU) X(MO) X(MG) X(PT_30) X(MY) X(MW) X(MV) X(ML) X(MT) X(MH) X(MQ) X(MR) \
    X(MU) X(MX) X(FM) X(MD) X(MC) X(MN) X(ME) X(MS) X(MA) X(MZ) X(MM) X(NA) X(NR) X(NP) X(NL) X(NZ) X(NI) \
    X(NG) X(NU) X(NF) X(KP) X(MP) X(NO) X(OM) X(PK) X(PW) X(PS) X(PA) X(PG) X(PY) X(PE) X(PH) X(PN) X(PL) \
    X(PT) X(PR) X(QA) X(MK) X(CG) X(RO) X(RU) X(RW) X(BQ_SA) X(EH) X(KN) X(WS) X(SM) X(ST) X(SA) X(GB_SCT) \
    X(SN) X(RS) X(SC) X(SL) X(SG) X(SX) X(SK) X(SI) X(SB) X(SO) X(ZA) X(KR) X(SS) X(ES) X(LK) X(BL) X(LC) \
    X(VC) X(SD) X(SR) X(SZ) X(SE) X(CH) X(SY) X(TW) X(TJ) X(TZ) X(TH) X(TIBET) X(TG) X(TK) X(TO) X(TT) X(TN) \
    X(TR) X(TM) X(TC) X(TV) X(UG) X(UA) X(AE) X(GB) X(UN) X(US) X(UY) X(UZ) X(VU) X(VA) X(VE) X(VN) X(VI) \
    X(YE) X(ZM) X(ZW)

enum class CountryCode : int {
#define BRASSMOOR_COUNTRY_CODE_ENUMERATOR(name) name,
  BRASSMOOR_COUNTRY_CODES(BRASSMOOR_COUNTRY_CODE_ENUMERATOR)
#undef BRASSMOOR_COUNTRY_CODE_ENUMERATOR
};

inline constexpr int kCountryCodeCount = 240;

std::string_view CountryCodeName(CountryCode code);
// The member named exactly `name` (or ignoring letter case); none for any other text.
std::optional<CountryCode> CountryCodeFromName(std::string_view name, bool ignoreCase = false);

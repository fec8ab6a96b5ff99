/*
 * Holds a fixed set of old ids for each kind of content and answers whether a text is an id of
 * that kind, and which ids the kind has. The constructor fills the map; both lookups are const and
 * only read it. Ids are compared whole and exactly, with no trimming, case folding or
 * reformatting, so a caller has to strip whatever surrounds an id in its key first. An unknown id
 * or an unfilled kind is an ordinary answer, not an error: the lookups give false or an empty set.
 */
#include "game/data/IDTable.h"

// Each assignment creates the kind's entry and replaces its whole set, so a second block for the
// same kind would drop the first instead of adding to it. A kind added to the enum also needs a
// block here, or its lookups find nothing. The sets sort their content and drop repeats, so the
// order in which ids are written carries no meaning. Gear ids match letter for letter:
// "GearCoinCofinControlller" with its three l's is the key, and respelling it would make the
// stored one unknown.
IDTable::IDTable() {
  // The legacy gears' ids are the `ID` texts of their current definitions in
  // the item catalogue (the board and the shop name gears by them too), which
  // is how the 6.0 patch finds the gear to grant.
  _ids[Kind::Gear] = {
      "GearAcorn", "GearAnubis", "GearArrow", "GearAsteroid", "GearBeamBot",
      "GearBeeGrenade", "GearBone", "GearBoomerang", "GearBrain", "GearBreakable",
      "GearCactus", "GearCannon", "GearCauldron", "GearCaveman", "GearCoin",
      "GearCoinCofinControlller", "GearCorn", "GearCrippledFour", "GearCrippledOne", "GearCrippledThree",
      "GearCrippledTwo", "GearDeathKnight", "GearDefaultSpinner", "GearDiamondHoe", "GearEgg",
      "GearExplosiveBarrel", "GearFire", "GearFlamingArrow", "GearFlyingAxe", "GearChompy",
      "GearFrost", "GearGoldenPick", "GearGrenade", "GearGuardian", "GearHaunchOfMeat",
      "GearHeavy", "GearJuiceBuff", "GearKingMonkey", "GearKnife", "GearKunai",
      "GearFirefly", "GearMining", "GearMinotaur", "GearMissile", "GearMoneyTree",
      "GearMrD", "GearMultiplierFour", "GearMultiplierOne", "GearMultiplierThree", "GearMultiplierTwo",
      "GearMummy", "GearMushroom", "GearNecro", "GearNegativeOne", "GearNinja",
      "GearOilDrop", "GearPepper", "GearPoison", "GearPottery", "GearProductionFour",
      "GearProductionOne", "GearProductionThree", "GearProductionTwo", "GearRaiseUndead", "GearRock",
      "GearRollingRock", "GearSamurai", "GearSavageBite", "GearScythe", "GearSharpenedStick",
      "GearShotgun", "GearShovel", "GearShuriken", "GearSnake", "GearSpartan",
      "GearSpecialIncomeControlller", "GearSpeedup", "GearStar", "GearStone", "GearSunflower",
      "GearSunFour", "GearSunOne", "GearSunThree", "GearSunTwo", "GearSword",
      "GearTargeting", "GearTheClaw", "GearTheCount", "GearThorHammer", "GearTNT",
      "GearTorch", "GearTribe", "GearUndeadArrow", "GearUndeadEye", "GearUZI",
      "GearViking", "GearVolcano", "GearWaterExplosion", "GearWateringCan", "GearWatermelon",
      "GearZapper", "GearZombieBrute", "GearZombieGrunt", "GearZombieHand", "GearBoneArcher",
      "GearFlubber", "GearHatred", "GearEmber", "GearFireDropper", "GearVulcan",
      "GearCaveBat", "GearRex", "GearFlyingDemon"};
  // Skills are listed as 32 lowercase hex digits without dashes. The same digits in capitals or
  // with dashes would be another text and would not be found.
  _ids[Kind::Skill] = {
      "efc402b4ddbbe5a0b388c510689a243e", "73be385ffbd998ab685731dfd8bd68b7", "4ac16fef8a82d776bf2268f9e4c318ed",
      "4a8b76f3d9ee8e3daa0b4fd0dca80f29", "f818cb4cc0c40f82dddc18b92433f9a6", "5a4d410c80575dd1d91edf66aa696735",
      "29334f8b142d82609f0090bbe0396133", "4910e9184755e0ed1bb90dcb45568a83", "65a42b41f16470b2a8fc7ed33b83804d",
      "abce15b4a9b2d289d70c9e045cb526d2", "e5286fb3502927ce10f6657e40696b0d"};
  // These ids have the same shape as the skill, chapter and currency ids, so the text alone does
  // not tell the kind: the caller has to name the kind, or try several in turn.
  _ids[Kind::UnlockableUpgradable] = {
      "b74d765bb408ad1b8d3e451abb2bdf94", "3d5a4da0eb4d1c4eb341792d1bcc0c67", "1e8ba2db51689632d9feb066b794ac39",
      "6de7f0d487190dfccb19d2bac4226bac", "4c5496669c233685284c8c5185adb77b", "2073537a88fc9efdfdf9a72dfd909606",
      "4014fc34ae2094393b9c8ca93bc07c3c", "0e2c8b7952960b47df4d00df8963e9bf", "c1838c955cabfd69c64524cb4e20361e",
      "0f661c864536614ef5de430415bc2bff", "62b9dacb8faa1d65f7ad2ba263bafe84", "8fe2b223ba46c3b9ec749da6f37ca27b",
      "b9429f431eb0669c5b0919d77f081f6d", "3e6dd9ae07dc1d8afc0c1f73a7c19dfd", "3274a7d6f208c9ac3665d48cca2d4e53",
      "29c3ec9636dc98376c6b908f602b8273", "e7c2711bfa2eb3554628c44b400126a8", "07850d7377a6b930e1d44d547020bf44",
      "29a6b17fdf58d6322dd3af5a2371284f", "928b526bb76c3fa6f82b4bb2218c0771", "26f85238416bb5d4a1649df10e60cadc",
      "2b55862f1488b9a442ccdcb213f91bec", "b278d3f3e57bf50e0068d42543f29ef7", "6a108849465b190ed31296711bc89183",
      "9a17e90ee3ff4d693de1c4b20c2bbf3b", "9644bd883e363d929d4bdb4c2e37f50f", "dbc9ccf5190668b7943d2b4acb2e36ea",
      "1ede1107a1f184c1f22206957ecc4534", "e2d088d4bb41c5a75af1589d6ba2316e", "ce5bff3a26b5e765fa5bebe62a37af19",
      "f4238117b46236d96d1a442685db27dd", "144db1468a9fc4179a1ba1097d248318", "3b401dd6631133ef0af8c364b7c99f74",
      "67b3ca6b93c828d1f07caebabc9cf994", "dd23c3ecf91fae557b09a31d44f29f31", "3d2c1924b2b14d9fba69a74f0c3dec6f",
      "2bb421dc91d626d9edd948d2d02ecc5c", "9a635dbfda88c1112e7386709d4da124", "b52342b2094b1040f3ffd0743d5e00d5",
      "a9ab46b2712a4bb1a06f5f69ac81a9b4", "0a87c4eb0790767e3c01b5c2c48a403a", "ecd2f5aac76511666ec71ca6b7777152",
      "ad109389aa74a93608fb8d84f95212ce", "b63f5a1227c99a9169e0774bdf11d768", "227ebffebfb9e1df18c9683da851ce3c",
      "6b2a7994d29c5f7f281db74040a2a193", "a9b3695636d0a9463db2a741fa82685d", "f49f703537c21a5706ada11fe3759637",
      "420369b1f8a1df4c9eee2cc54cb081cb", "4243f8d68a5fb1bd7d604540c09f3d7b", "e6fee5118317f1c8086341bc45a3d717",
      "9d21be52746d3eda5e737f1b9ad51c7b", "49482eded16626aeff88b67b07500bd3", "2aaebdbb58b59e7882207fdd1a0ae804",
      "23e0d7bc325c82268e661c2726252403", "f7860f84bde5067f4daca5e1816bd5bf", "75fa690af2897437a44e62e8cfd2909a",
      "d605bddb5e015e692ff85c1b2bac1862", "c3a62ac067ad5d707ad6a68ced90e66f", "57d23a0d40be943089530f1be2d6942e",
      "b526c822901b7e407a5a9373f74ceae6", "641c43b42a3be77b34546eb31935c3cc", "8eea9e7760196ed5f7ece3c3c4b6f51c",
      "a7b9bc4a34b09c2d733a7a0bced669f3", "b220d15c89f9f206f9dd7b8c9fca8120", "3d9b1d65f5b0fbf8598620d01486546c",
      "d86d07ac0ffb7368efa248de9605abc8", "c194abd13c50101b94d05319760961ed", "d0bcabff56697a166ec83c7ea4ecd463",
      "5231d83b07654d916bf837c3c026fb50", "3e57da12513b1d603e536fc94afaac01"};
  // Unlike the other hex ids, these keep their dashes, in groups of 8, 4, 4, 4 and 12 digits, 36
  // characters in all. A key cut at its first dash or stripped of its dashes would not match.
  _ids[Kind::SkillButton] = {
      "dd812f57-bff6-5055-0155-6228efecd7ce", "c67232ee-2f5d-d5e0-1cd2-fdae92444ddd",
      "e1ca84f3-5e87-b4a5-7e9e-0a28f11a15ea", "680c102e-fe66-bef5-b58f-7acf55dac628",
      "b419268d-93ba-952d-63b2-e9f3303d2fdc", "15944e7d-7629-dbfc-ccb2-7303a019efa6",
      "717a873c-a52d-6e29-15b3-86220fdeb53c", "121d5251-be3c-b241-5bdb-88e3f8a958ca",
      "ce8c8479-9937-3299-0d3a-2580f0999bbe", "7e1be5a2-b05b-6672-b6d5-acbe0696f440",
      "edc399fe-4c9f-a171-7abb-5b0d5f6e09cd", "bec7b4cc-9c07-b14d-9765-9790ce59c146",
      "38dc8961-4fd8-f732-70f3-7e3fbee3bfd4", "48a29043-702f-40ef-dbf7-6375eea2a350",
      "0cfa1336-05dd-1fe5-d6bd-6946cb8d69fe", "81c471c7-6e80-88ac-1332-c9f86bc9b12d",
      "f761dbac-a4d1-4396-d002-8d42b51d261f", "64223830-6e75-d753-0b65-9b8dbc1777b3",
      "acd0049c-c86f-cf76-25b9-c2d5d908a660", "0dffda24-833c-64ec-813d-02472c402881",
      "d0ad4a68-06d4-a144-1100-1b903a1d2f4c", "d3e0710e-19bd-f9fd-081e-dd599b125187",
      "7ec0a07b-839c-702a-450e-b4c0816866af", "39f53fe1-26b3-4bc5-d79b-5fd47c9683f7",
      "2c280135-2930-482e-fff2-ee3c7051bbd0", "9e6e09ba-8360-d5d0-c617-19b8819f411b",
      "15e5216d-0e2a-2c60-29b3-62e0f6cf2027", "17787c8e-83c3-b2ca-cdc8-491ee414263d",
      "ae45e547-b808-fba5-b0fc-f4a8e8b69e91", "c1700d7f-1fd6-fd35-740e-31bd8184c421",
      "4379a440-9c2e-38e9-31dc-7d064f65b01f", "e2118106-54b2-ddd9-3858-fd885a887a91",
      "ae41c76b-e9af-5259-bf5f-7a24292abdf6", "b901b9d9-21b6-bd8f-e1b9-fcd139011971",
      "d4d72504-b2b8-decb-e4ce-685ebfd235fb", "cf413cec-c84f-7886-85b0-a6434f8394c1",
      "3fb452ce-5ae0-5abb-f8a8-78a955de4c48", "25198aa4-a67b-1c53-48e9-8753b8a16a7b",
      "53d19d2b-803a-b0e3-11ef-c9a95a4e7043", "145029c1-b0c6-8d6a-bc06-7da81f5aa02d",
      "72992a40-a325-f735-a847-021eedc165d6", "5a54c1a9-2aa6-2c07-56d5-429a3a813e74",
      "45941194-231a-dedd-f29a-341ac47795a6", "bec90f79-222f-f026-481c-38b9e838f12e",
      "87225872-40ec-e6cb-a279-3899369f0022", "c3ee971c-5bbd-09fa-11d7-836ef50ac239",
      "a64948b9-55b1-42c2-ba41-8a8892e6322f", "971cccc1-edd2-9936-f0bb-2cbbf507d27c",
      "a6ca381c-739b-30a6-d765-74dafbed3463", "d9c25989-7952-5241-ed8a-8ca265100d4c",
      "2319213c-5e33-a22d-6ef5-7bba8ea766f7", "c2d7c151-de6e-4b51-c12d-c970bf51aa4d",
      "6c3cda66-f024-5e72-79c7-7856ac0dcff4", "6e0600cd-841d-edd0-e6b6-75ab0ac35d72",
      "a3e871df-f69f-36e0-4f23-c07b3136464a", "56968302-aff1-c266-4a3c-a00936f0fc4f",
      "ad9adf05-608e-f7af-6122-539edc42b274", "9a6d6213-c4a0-e4d4-c68c-ea9bd6701e9a",
      "7350bb4d-b921-9d99-ea6d-c8a94adfb2bf", "51bf9873-6dcd-de8d-18cf-edf2a1eed542",
      "0ef87ea4-37bd-f513-20eb-c5a89110ff4c", "fa953f9e-e9ff-81fb-ffc8-1a9c5c1b5e98",
      "fa828853-3452-d1bd-ea61-19157b18693a", "5432a610-43b3-5656-f120-2867550d3edc",
      "3cfbd240-9d8c-74f5-830c-e3d60e65ede0", "7dc7f9ce-64d0-cafe-e83e-140ca8269cd3",
      "fe0dcab9-70e5-87f4-6d54-854668ff9db9", "621838f6-d636-c62b-c109-6f4a441400bf",
      "d4fe5d74-586b-a6a6-5be0-c5f47d1c6b0e", "b45947c1-6f93-f30a-bdf7-d703188d2037",
      "4fd37070-b374-2a16-9336-6adc1afe2c11", "4fc15710-f701-a492-8c57-01c85bbaf154",
      "457c9717-8d34-37d0-455d-74bd88464f09", "b6849ff9-3c95-5ff8-824d-e98bcafb0fee",
      "370f9649-df3a-6838-be65-8551eb13439b", "31b04604-9f51-67a9-f722-856ea3c8a0bb",
      "e67dcc46-dd9c-0212-c35c-b6f146bb4180", "de493c89-0a69-773e-cfb2-033325bcfb16",
      "9d7ee9d2-134d-6590-3bd0-638289216647", "7046f749-9476-2bf3-3993-d32cfa57d18b",
      "16d271fe-81a1-f407-fe42-1e68fbadec5f", "c455a532-8f8f-033d-b03d-d000d6c97b3e",
      "0784da5b-44ac-427e-3496-231e086326f7", "4d9c4550-7ab9-01a2-69e9-fc1918e1dd56",
      "9f66445d-feb6-5a97-22d2-a0f548fd37ce", "7ed673c8-f2e7-4a9f-45ab-672d864b5255",
      "d1b7489e-8b94-b601-dd02-ec6135ffb011", "9a66bae8-acbf-6a01-6afa-c88e2c9688b2",
      "4f42f1ee-1f4d-a7ed-cdc1-6d7213c99bf4", "9c699080-9abf-adf4-3724-9c06309c7b81",
      "d1dbbdcc-cb3f-11bf-293d-9694afe1ad99", "38ede43f-744f-5128-3036-088090d21146",
      "e2591680-dc27-bd00-6b67-53605343c98a", "3fdbf432-cdc8-c011-67b1-74b6c5c6122b",
      "e71ec71b-c003-fcd2-5694-2bb0c3142fbd", "0e5ba427-2356-8c40-a274-0092f2e20640",
      "4093ea55-3422-f1c9-6dae-ebeb771bbb16", "e1c92177-17f8-8db9-4ca6-0b8ae2aca240",
      "07e67b8f-9055-b780-d82e-e42105f2c96a", "c34faf93-6237-89d2-a158-f09f4c7852e1",
      "9e0b91d2-19c3-7eb1-4b0c-5641af20586a", "a23f31ca-b7e5-5cf7-1da9-34db81a050de",
      "9dc34277-6605-a456-aacf-54125b4cc77d", "7c36bc10-3cc4-00c5-2f75-a30d7f240657",
      "d327c398-6cf1-4b3c-dbc5-c736b2baad41", "1f61b66b-9ae0-dcf7-d79f-a92986072758",
      "7dd4d048-7f26-59e1-3653-4c0e545dfdba", "576dc7a5-f009-1756-0939-15894c4affa8",
      "c29c5f13-584f-6502-ca82-1ce66e568e87", "0d0aea58-4071-11f1-5426-6ab4c5611144"};
  // The set does not keep the written order: the id starting "4fff" is written first, but the one
  // starting "3fed" comes before it once sorted. A position in Ids(Kind::Chapter) is therefore not
  // a chapter number and does not tell which chapter follows which.
  _ids[Kind::Chapter] = {
      "4fffb8d19fd565fed806364f9cceb414", "c835553a876118007ed35b0ef3804958", "f6bb92dcb2282e36e684d584afb01c45",
      "a000102e28f0474dad1614c165420020", "946b699a18a4193b40270d452403d4f6", "525f2f9294374b5eb7b1e9b2da2b5e64",
      "62ac9e8aabfb677ce5689996dc642d1e", "a99677f34cea3c9a8a2444c11e69b662", "f62cace83208140cf26bbf9505419eb5",
      "3fedd398dbaf6fa7a4711c4d33619975", "ac242eb7bedf0dab3f3a677b46b15c84"};
  // The table says only that an id is a currency, not which one, so a match alone is not enough to
  // pick a balance.
  _ids[Kind::Currency] = {"a38f35ed8ca675d49910db202b5895a1", "5faeed92cf85e4c4198773250fb2c2c7",
                          "1eef429f9d7cbf94c8b924e9b4ee1979", "0d0eaaf2b017eb84e97235c54a14e461",
                          "d1618013649d896478c97a677221d3b7", "dc760be213a61d54db324da1d95eab5a"};
  // Menu tabs go by names, not hex ids. "BossUnlock" and "BossesUnlock" are separate entries, so
  // neither can stand in for the other; capitals sort before small letters, which puts
  // "BossUnlock" first of the two.
  _ids[Kind::MenuTab] = {"BlessingsUnlockDisplay", "BossesUnlock",      "MissionsUnlockDisplay",
                         "BossUnlock",             "IAPShopDisplay",    "SkillsUnlocked",
                         "CustomGearsUnlock",      "GearTrickle",       "QuestsUnlock"};
}

// True only when the whole text equals an id of this kind. Contains(Kind::Gear, "GearTNT") is
// true; "geartnt" differs in case, "GearTNT_1" has a tail, and Kind::Skill does not list
// "GearTNT", so those three give false. Empty text is false as well, since no set has an empty id.
bool IDTable::Contains(Kind kind, std::string_view id) const {
  auto set = _ids.find(kind);
  // The end test has to come first, because the right side reads through the iterator. The sets
  // use std::less<>, whose transparent comparison takes a string_view directly; with the default
  // comparator this call would not compile.
  return set != _ids.end() && set->second.contains(id);
}

// Gives the table's own set, not a copy, so the reference to a filled kind is good only while this
// IDTable lives; a caller that keeps the ids longer has to copy them.
const std::set<std::string, std::less<>>& IDTable::Ids(Kind kind) const {
  // Static because a reference to it is returned: an ordinary local would be gone by the time the
  // caller read it.
  static const std::set<std::string, std::less<>> none;
  // Uses find because operator[] would insert an empty set for an absent kind, which a const
  // method cannot do.
  auto set = _ids.find(kind);
  // Both arms are existing const sets of one type, so the conditional yields the object itself. If
  // either arm were a temporary, the result would be a copy and the returned reference would
  // dangle.
  return set == _ids.end() ? none : set->second;
}

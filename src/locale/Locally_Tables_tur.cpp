// Turkish. The player is addressed politely (-iniz); challenge lines are
// commands that mostly begin with the count, Turkish word order putting the
// verb last.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Provides the Turkish text in the same two-table layout as the other languages, built at compile
// time and only read after that. An index keeps its meaning across languages, so 48 is "LINGUA" in
// the Italian main table and "DİL" in this one. Differences of grammar, such as word order and
// endings, are settled inside the strings and leave the numbering alone. One difference in form
// remains: some challenge rows begin with a blank, which belongs to the text and has to survive
// editing, including any tool that trims strings.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_tur = Rows<Locally_Manager::kRows>({
    "TEKRAR BAŞLA",                                  // 0
    "İLERİ",                                         // 1
    "PAYLAŞ",                                        // 2
    "ANA SAYFA",                                     // 3
    "ANA MENÜ",                                      // 4
    "MÜZİK",                                         // 5
    "",                                              // 6
    "",                                              // 7
    "DEVAM ET",                                      // 8
    "DEVAM ETMEK İÇİN DOKUNUN",                      // 9
    "AÇIK",                                          // 10
    "KAPALI",                                        // 11
    "BAŞLAMAK İÇİN DOKUNUN",                         // 12
    "AYARLAR",                                       // 13
    "EMEĞİ GEÇENLER",                                // 14
    "DURAKLATMA KONUMU",                             // 15
    "SOL",                                           // 16
    "SAĞ",                                           // 17
    "HASSASİYET",                                    // 18
    "JOYSTICK",                                      // 19
    "GİZLİLİK POLİTİKASI",                           // 20
    "GERİ",                                          // 21
    "GÖSTER",                                        // 22
    "GİZLE",                                         // 23
    "Tasarım ve kodlama",                            // 24
    "Çok teşekkürler",                               // 25
    "Çıkış",                                         // 26
    "",                                              // 27
    "Oyundan çıkmak istediğinize emin misiniz?",     // 28
    "İPTAL",                                         // 29
    "CANLAN",                                        // 30
    "",                                              // 31
    "OYUNU BİTİR",                                   // 32
    "Oyunu beğendiniz mi?",                          // 33
    "Bu oyun tek bir kişi tarafından yapıldı.\nBu yüzden her değerlendirme benim için çok önemli.\nDesteğiniz için teşekkürler :)",  // 34
    "SONRA",                                         // 35
    "DEĞERLENDİR",                                   // 36
    "TORIM'te N puan aldım!",                        // 37
    "",                                              // 38
    "İSTATİSTİKLER",                                 // 39
    "En iyi süre",                                   // 40
    "Toplam oyun süresi",                            // 41
    "Ortalama oyun süresi",                          // 42
    "Toplam oyun sayısı",                            // 43
    "Toplanan güçlendirmeler",                       // 44
    "Toplanan canlar",                               // 45
    "Toplam alınan darbe",                           // 46
    "GALERİ",                                        // 47
    "DİL",                                           // 48
    "Oyunumu oynadığınız için teşekkürler!",         // 49
    "Yenilen bosslar",                               // 50
    "Oyunumu oynamaktan keyif alıyorsanız,\nonu değerlendirmek ya da geri bildirim vermek ister misiniz?\nDesteğiniz için teşekkürler :)",  // 51
    "TİTREŞİM",                                      // 52
    "EKRAN PARLAMALARI",                             // 53
    "OYUNCU İZİ",                                    // 54
    "İLERLEMEYİ SIFIRLA",                            // 55
    "İlerlemenizi en başa sıfırlamak istediğinize\nemin misiniz? Puanınız kaybolacak!",  // 56
    "Sıfırlamayı onaylayın",                         // 57
    "Düğmelere şu sırayla dokunun",                  // 58
    "Sıfırlama tamamlandı",                          // 59
    "İlerlemeniz sıfırlandı",                        // 60
    "Beni Twitter'da takip edin",                    // 61
    "Geri bildiriminize ihtiyacım var",              // 62
    "Birkaç soruyu yanıtlamak ister misiniz?\nBu, oyunu daha iyi hale getirmeme yardımcı olur.",  // 63
    "HAYIR, TEŞEKKÜRLER",                            // 64
    "ANKETE BAŞLA",                                  // 65
    "TEBRİKLER!\nEN YÜKSEK SEVİYEYE ULAŞTINIZ!",     // 66
    "GERİ BİLDİRİMİNİZİ DUYMAK İÇİN SABIRSIZLANIYORUM!",  // 67
    "Tamamlanan görevler",                           // 68
    "Geç",                                           // 69
    "Görevi geç",                                    // 70
    "Geçmek ister misiniz?",                         // 71
    "",                                              // 72
    "",                                              // 73
    "Emin misiniz?",                                 // 74
    "Bu oyundaki tüm ilerleme kaybolacak!",          // 75
    "Açıklama için dokunun",                         // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "ÇOK OYUNCULU",                                  // 82
    "Güçlendirmeyi yükseltmek için basılı tutun",    // 83
    "FOTOĞRAF MODU",                                 // 84
    "İki parmakla yakınlaştırabilir ve kamerayı sürükleyebilirsiniz",  // 85
    "Kullanılmamış puanlarınız var",                 // 86
    "SIFIRLA",                                       // 87
    "GÜNLÜK OYUN",                                   // 88
    "En iyi oyunlar",                                // 89
});

// Rows 0 to 5, 7 and 14 put the count first and start with a blank, which gives N a blank on both
// sides just as in rows like "Bir lazere N kez dokun". Without it, a search for N between blanks
// would pass over these eight rows. Row 13 has no count. Nouns stay singular after a Turkish
// number, so " N can topla" fits 1 as well as 5. Take care with the ending -ma, which reverses a
// command: "topla" in row 3 means collect, "toplama" in row 5 means do not collect. Row 6 puts its
// case ending on the unit, "saniyeden", so the number stays bare.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_tur = Rows<Locally_Manager::kChallenges>({
    " N saniye hayatta kal",                         // 0
    " N sn hasar almadan dayan",                     // 1
    " N güçlendirme topla",                          // 2
    " N can topla",                                  // 3
    " N sn boyunca güçlendirme toplama",             // 4
    " N sn boyunca can toplama",                     // 5
    "Oyunu N saniyeden kısa sürede bitir",           // 6
    " N kez hasar al",                               // 7
    "Bir lazere N kez dokun",                        // 8
    "Bir bossa N kez dokun",                         // 9
    "Bir mayına N kez dokun",                        // 10
    "Bir bombaya N kez dokun",                       // 11
    "Bir mayını N kez patlat",                       // 12
    "Bir bossla karşılaş",                           // 13
    " N bossla karşılaş",                            // 14
    "Tek canla N sn hayatta kal",                    // 15
});

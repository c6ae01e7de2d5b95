// Indonesian. The player is addressed with "Anda"; "tap" and "game" are the
// words Indonesian players use on phones, as in the given rows.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Some texts equal the English ones, such as "RESTART" in 0, "JOYSTICK" in 19 and "RESET" in 87.
// They are still written out, because an empty entry means an empty text and not a reference to
// the English row. Near twins have separate keys and must not be merged: 1 is "LANJUT" for next, 8
// is "LANJUTKAN" for resume. A new text needs an LType enumerator and an entry at the same place
// in all nine main tables. If it comes after BestRuns, kRows has to be derived from the new last
// key, since it would otherwise stay at 90.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_ind = Rows<Locally_Manager::kRows>({
    "RESTART",                                       // 0
    "LANJUT",                                        // 1
    "BAGIKAN",                                       // 2
    "BERANDA",                                       // 3
    "MENU UTAMA",                                    // 4
    "MUSIK",                                         // 5
    "",                                              // 6
    "",                                              // 7
    "LANJUTKAN",                                     // 8
    "TAP UNTUK LANJUT",                              // 9
    "AKTIF",                                         // 10
    "NONAKTIF",                                      // 11
    "TAP UNTUK MULAI",                               // 12
    "PENGATURAN",                                    // 13
    "KREDIT",                                        // 14
    "POSISI TOMBOL JEDA",                            // 15
    "KIRI",                                          // 16
    "KANAN",                                         // 17
    "SENSITIVITAS",                                  // 18
    "JOYSTICK",                                      // 19
    "KEBIJAKAN PRIVASI",                             // 20
    "KEMBALI",                                       // 21
    "TAMPILKAN",                                     // 22
    "SEMBUNYIKAN",                                   // 23
    "Desain dan pemrograman",                        // 24
    "Terima kasih banyak",                           // 25
    "Keluar",                                        // 26
    "",                                              // 27
    "Apakah Anda yakin ingin keluar dari game?",     // 28
    "BATAL",                                         // 29
    "BANGKIT",                                       // 30
    "",                                              // 31
    "AKHIRI PERMAINAN",                              // 32
    "Suka game ini?",                                // 33
    "Game ini dibuat oleh satu orang saja.\nJadi setiap penilaian sangat berarti bagi saya.\nTerima kasih atas dukungan Anda :)",  // 34
    "NANTI",                                         // 35
    "BERI NILAI",                                    // 36
    "Saya mencetak N poin di TORIM!",                // 37
    "",                                              // 38
    "STATISTIK",                                     // 39
    "Waktu terbaik",                                 // 40
    "Total waktu bermain",                           // 41
    "Rata-rata durasi permainan",                    // 42
    "Total permainan",                               // 43
    "Power-Up terkumpul",                            // 44
    "Nyawa terkumpul",                               // 45
    "Total terkena serangan",                        // 46
    "GALERI",                                        // 47
    "BAHASA",                                        // 48
    "Terima kasih telah memainkan game saya!",       // 49
    "Bos dikalahkan",                                // 50
    "Jika Anda senang memainkan game saya,\nmaukah Anda memberi nilai atau masukan?\nTerima kasih atas dukungan Anda :)",  // 51
    "GETARAN",                                       // 52
    "KILATAN LAYAR",                                 // 53
    "JEJAK PEMAIN",                                  // 54
    "ATUR ULANG KEMAJUAN",                           // 55
    "Apakah Anda yakin ingin mengatur ulang kemajuan\nke awal? Skor Anda akan hilang!",  // 56
    "Konfirmasi atur ulang",                         // 57
    "Tap tombol dengan urutan berikut",              // 58
    "Atur ulang selesai",                            // 59
    "Kemajuan Anda telah diatur ulang",              // 60
    "Ikuti saya di Twitter",                         // 61
    "Saya butuh masukan Anda",                       // 62
    "Apakah Anda bersedia menjawab beberapa pertanyaan?\nIni akan membantu saya membuat game ini lebih baik.",  // 63
    "TIDAK, TERIMA KASIH",                           // 64
    "MULAI SURVEI",                                  // 65
    "SELAMAT!\nANDA MENCAPAI LEVEL MAKSIMUM!",       // 66
    "SAYA TIDAK SABAR MENDENGAR MASUKAN ANDA!",      // 67
    "Tantangan selesai",                             // 68
    "Lewati",                                        // 69
    "Lewati tantangan",                              // 70
    "Apakah Anda ingin melewati?",                   // 71
    "",                                              // 72
    "",                                              // 73
    "Apakah Anda yakin?",                            // 74
    "Semua kemajuan permainan ini akan hilang!",     // 75
    "Tap untuk melihat deskripsi",                   // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MULTIPEMAIN",                                   // 82
    "Tahan untuk meningkatkan Power-Up",             // 83
    "MODE FOTO",                                     // 84
    "Anda dapat mencubit untuk zoom dan menggeser kamera",  // 85
    "Anda memiliki poin yang belum digunakan",       // 86
    "RESET",                                         // 87
    "PERMAINAN HARIAN",                              // 88
    "Permainan terbaik",                             // 89
});

// Each line begins with a word, so none needs the leading blank that several German lines have.
// Nouns after a number take no plural ending in Indonesian, so one wording fits every count: type
// 14 gives "Temui 2 bos" for 2 and "Temui 5 bos" for 5. Valid types are 0 to 15;
// GetChallengeNames(16) and GetChallengeNames(-1) give "". Unlike kRows, kChallenges is a plain 16
// and not derived from an enumeration, so a further challenge type means raising it by hand and
// adding a line at the same index in all nine challenge tables.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_ind = Rows<Locally_Manager::kChallenges>({
    "Bertahan hidup selama N detik",                 // 0
    "Bertahan N detik tanpa terkena serangan",       // 1
    "Kumpulkan N Power-Up",                          // 2
    "Kumpulkan N nyawa",                             // 3
    "Jangan kumpulkan Power-Up selama N detik",      // 4
    "Jangan kumpulkan nyawa selama N detik",         // 5
    "Akhiri permainan dalam waktu kurang dari N detik",  // 6
    "Terkena serangan N kali",                       // 7
    "Sentuh laser N kali",                           // 8
    "Sentuh bos N kali",                             // 9
    "Sentuh ranjau N kali",                          // 10
    "Sentuh bom N kali",                             // 11
    "Picu ranjau N kali",                            // 12
    "Temui bos",                                     // 13
    "Temui N bos",                                   // 14
    "Bertahan dengan satu nyawa selama N detik",     // 15
});

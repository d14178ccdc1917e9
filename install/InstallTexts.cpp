/*
 * Holds the installation's wording as one fixed table per language and picks a table by exact
 * match on the suffix. The tables are function-local statics, so a returned reference and its
 * strings stay valid after the call.
 */
#include "install/InstallTexts.h"

const InstallTexts& InstallTexts::forSuffix(const std::string& suffix) {
    // The strings are matched to the struct's fields by position, so a new or moved field has to
    // be followed in all three tables.
    static const InstallTexts korean{"리소스 다운로드 중",
                                     "압축파일 풀기",
                                     "네트워크 연결이 \n안됩니다",
                                     "사용 가능한 저장 \n공간이 부족합니다",
                                     "리소스 다운로드는 \n실패됩니다",
                                     "데이터 폴더에 \n쓸 수 없습니다"};
    static const InstallTexts english{"Downloading",
                                      "Unzip file",
                                      "Do not have a network connection",
                                      "Insufficient Storage Available",
                                      "The resource download failed",
                                      "The book cannot write to its data folder"};
    static const InstallTexts japanese{"ダウンロード",
                                       "圧縮ファイルの解決する",
                                       "ネットワーク接続が\nありません",
                                       "空き容量が不足して\nいます",
                                       "リソースのダウンロ\nードは失敗します",
                                       "データのフォルダに\nかきこめません"};
    if (suffix == "_kr") return korean;
    if (suffix == "_jp") return japanese;
    return english;
}

/*
 * Pairs each page number with the function that builds its scene and hands the pairs to the scene
 * registry. The table holds function pointers only, so no page is built here.
 */
#include "pages/BookPages.h"

#include "frame/SceneRegistry.h"
#include "pages/P1.h"
#include "pages/P10.h"
#include "pages/P11.h"
#include "pages/P12.h"
#include "pages/P13.h"
#include "pages/P14.h"
#include "pages/P15.h"
#include "pages/P16.h"
#include "pages/P17.h"
#include "pages/P18.h"
#include "pages/P19.h"
#include "pages/P2.h"
#include "pages/P20.h"
#include "pages/P21.h"
#include "pages/P22.h"
#include "pages/P23.h"
#include "pages/P24.h"
#include "pages/P25.h"
#include "pages/P26.h"
#include "pages/P27.h"
#include "pages/P3.h"
#include "pages/P4.h"
#include "pages/P5.h"
#include "pages/P6.h"
#include "pages/P7.h"
#include "pages/P8.h"
#include "pages/P9.h"

namespace {

// The registered number comes from this field, not from the position in the table, so moving a
// line does not renumber a page.
struct PageEntry {
    int number;
    SceneRegistry::Creator create;
};

// One line per page, in page order.
constexpr PageEntry kPages[] = {
    {1, &P1::createScene},   {2, &P2::createScene},   {3, &P3::createScene},   {4, &P4::createScene},
    {5, &P5::createScene},   {6, &P6::createScene},   {7, &P7::createScene},   {8, &P8::createScene},
    {9, &P9::createScene},   {10, &P10::createScene}, {11, &P11::createScene}, {12, &P12::createScene},
    {13, &P13::createScene}, {14, &P14::createScene}, {15, &P15::createScene}, {16, &P16::createScene},
    {17, &P17::createScene}, {18, &P18::createScene}, {19, &P19::createScene}, {20, &P20::createScene},
    {21, &P21::createScene}, {22, &P22::createScene}, {23, &P23::createScene}, {24, &P24::createScene},
    {25, &P25::createScene}, {26, &P26::createScene}, {27, &P27::createScene},
};

}  // namespace

// Has to run before a page is looked up by number: launch() calls it ahead of the check that
// accepts a numeric --start-scene only if the registry has it.
void registerBookPages() {
    for (const PageEntry& page : kPages) SceneRegistry::instance().add(page.number, page.create);
}

// The book's pages by number: registerBookPages() makes every page class known to the scene
// factory (SceneRegistry). Adding a page is one line in BookPages.cpp.
#pragma once

void registerBookPages();

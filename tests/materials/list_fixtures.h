#pragma once
// Small fixtures shared by the material list tests.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/color.h"
#include "support/temp_folder.h"

namespace tessel::testing {

inline std::shared_ptr<FolderItem> Item(const TempFolder& dir, const std::string& name) {
  return std::make_shared<FolderItem>(dir / name);
}

// A list of n colours, item i being Color(i, 0, 0), with the given current and
// first visible item and the modified flag clear.
inline void FillWithColours(mMaterialList& list, int n, int current = 0, int start = 0) {
  for (int i = 0; i < n; ++i) list.append(Variant(Color(i, 0, 0)));
  list.setcurrent(current);
  list.setstart(start);
  list.setmodified(false);
}

// A loader adds `added` items behind those a list holds, keeps its current and first
// visible item, and leaves it modified only when it held items before.
inline void ExpectLoadsBehindTheItems(const std::function<void(mMaterialList&)>& load, int added) {
  mMaterialList fresh;
  load(fresh);
  EXPECT_EQ(fresh.getnumber(), added);
  EXPECT_EQ(fresh.getstate(added - 1), added > 0 ? 0 : -1);
  EXPECT_FALSE(fresh.getmodified());

  mMaterialList two;
  FillWithColours(two, 2, 1, 1);
  load(two);
  EXPECT_EQ(two.getnumber(), 2 + added);
  EXPECT_EQ(two.getnobject(0).ColorValue(), Color(0, 0, 0));
  EXPECT_EQ(two.getcurrent(), 1);
  EXPECT_EQ(two.getstart(), 1);
  EXPECT_TRUE(two.getmodified());
}

}  // namespace tessel::testing

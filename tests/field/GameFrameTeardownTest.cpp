// A game frame deleted as the program quits: the frame manager deletes the
// current frame without exiting it, so its context still holds live effects,
// and those that shake the view give the offset back as they go.
#include <gtest/gtest.h>

#include "effect/SelvarinEffect.h"
#include "engine/FrameMgr.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"

namespace {

TEST(GameFrameTeardown, LiveShakingEffectsGoBeforeTheViewTheyShake) {
  CSelvarinActor owner;  // outlives the frame, as the party's actors do not
  auto* frame = new CSelvarinFrame;
  frame->m_pView = new CSelvarinView;
  frame->m_pContext = new CSelvarinContext;
  frame->m_name = "teardown";
  g_pCurrentFrame = frame;
  frame->Init();
  // A plain shake and a ground burst, whose primitives live in the context too.
  for (EffectId id : {214, 216}) owner.SpawnEffect(id);
  frame->GetContext()->UpdateEffects();
  ASSERT_EQ(owner.m_effects.size(), 2u);
  const Vec3 shake = frame->GetView()->m_offset;
  ASSERT_TRUE(shake.x != 0.0f || shake.z != 0.0f) << "nothing shook";

  delete frame;  // still the current frame, as at quit
  g_pCurrentFrame = nullptr;
  EXPECT_TRUE(owner.m_effects.empty()) << "each effect told its owner it went";
}

}  // namespace

// Frame tasks on the real engine, one frame at a time.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/TimeHolds.h"

namespace {

// Records what ran, per phase, so frame order can be asserted.
struct Trace {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

class Probe : public Component {
 public:
  Trace* trace = nullptr;
  void Update() override { trace->Add("update"); }
  void LateUpdate() override { trace->Add("late"); }
};

// Held as a local inside a coroutine, it sets the flag when the coroutine frame is destroyed. That
// tells a freed task apart from one that is only suspended for good.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class TaskTest : public EngineFixture {
 protected:
  GameObject* MakeOwner() {
    GameObject* go = GameObject::Create("owner");
    probe = go->AddComponent<Probe>();
    probe->trace = &trace;
    return go;
  }
  Trace trace;
  Probe* probe = nullptr;
};

// Never returns by itself, so a task running it ends only when stopped. The increment comes before
// the wait, which makes the counter 1 after the start plus 1 for each frame stepped.
Task CountFrames(int* counter) {
  while (true) {
    ++*counter;
    co_await NextFrame{};
  }
}

TEST_F(TaskTest, StartsAtOnceAndResumesOncePerFrame) {
  MakeOwner();
  int n = 0;
  TaskHandle h = probe->StartTask(CountFrames(&n));
  EXPECT_EQ(n, 1);  // ran up to its first wait synchronously
  Step(3);
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(h.IsRunning());
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  Step(2);
  EXPECT_EQ(n, 4);
}

Task WaitThenMark(float seconds, bool* done) {
  co_await WaitSeconds{seconds};
  *done = true;
}

TEST_F(TaskTest, WaitSecondsCountsScaledFrames) {
  MakeOwner();
  Step();  // time now at frame 0's end
  bool done = false;
  probe->StartTask(WaitThenMark(1.0f, &done));
  // One scaled second takes exactly 60 frames here: 59 must leave the wait pending and the next
  // one must end it.
  Step(59);
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
}

Task WaitRealThenMark(float seconds, bool* done) {
  co_await WaitRealSeconds{seconds};
  *done = true;
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  MakeOwner();
  bool scaled = false, real = false;
  probe->StartTask(WaitThenMark(0.5f, &scaled));
  probe->StartTask(WaitRealThenMark(0.5f, &real));
  // Both tasks have already run to their waits, so the hold stops scaled time while both are
  // pending. The 120 frames that follow are about two real seconds, well past the real wait's half
  // second.
  TimeHolds::Take(TimeHold::Pause, 0);
  Step(120);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  TimeHolds::Release(TimeHold::Pause);
  // Half a second is 30 frames at 60 per second, so 31 leaves one frame of slack.
  Step(31);
  EXPECT_TRUE(scaled);
}

Task PhaseTrace(Trace* t) {
  t->Add("start");
  co_await NextFrame{};
  t->Add("task");
  co_await EndOfFrame{};
  t->Add("end");
}

TEST_F(TaskTest, FrameOrderPutsTasksAfterUpdateAndEndOfFrameLast) {
  MakeOwner();
  probe->StartTask(PhaseTrace(&trace));
  // Drops the "start" line, which StartTask wrote synchronously, so the list below holds one
  // frame's entries only.
  trace.lines.clear();
  Step();
  // A single Step resumes the task twice: NextFrame between Update and LateUpdate, then EndOfFrame
  // after LateUpdate of the same frame.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"update", "task", "late", "end"}));
}

Task GuardedWait(bool* destroyed, bool* after) {
  Guard g{destroyed};
  co_await WaitSeconds{10};
  *after = true;
}

TEST_F(TaskTest, DeactivatingTheOwnerMidWaitStopsAndFreesTheTask) {
  GameObject* go = MakeOwner();
  bool destroyed = false, after = false;
  TaskHandle h = probe->StartTask(GuardedWait(&destroyed, &after));
  Step(2);
  go->SetActive(false);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(h.IsRunning());
  go->SetActive(true);
  // The wait is 10 seconds, or 600 frames, so 700 would expose a task that had only been paused by
  // the deactivation and picked up again.
  Step(700);
  EXPECT_FALSE(after);
}

TEST_F(TaskTest, DeactivatingAnAncestorStopsTasksBelow) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  int n = 0;
  TaskHandle h = child->StartTask(CountFrames(&n));
  root->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, DestroyingTheOwnerStopsItsTasksAtTheEndOfTheFrame) {
  GameObject* go = MakeOwner();
  int n = 0;
  TaskHandle h = probe->StartTask(CountFrames(&n));
  GameObject::Destroy(go);
  EXPECT_TRUE(h.IsRunning());  // deferred
  Step();
  EXPECT_FALSE(h.IsRunning());
}

Task AwaitOther(TaskHandle other, bool* resumed) {
  co_await other;
  *resumed = true;
}

TEST_F(TaskTest, AwaitingAStoppedTaskResumesTheWaiter) {
  MakeOwner();
  int n = 0;
  bool resumed = false;
  TaskHandle counting = probe->StartTask(CountFrames(&n));
  // The counting task never finishes by itself, so nothing but the Stop below can release this
  // waiter.
  probe->StartTask(AwaitOther(counting, &resumed));
  Step(3);
  EXPECT_FALSE(resumed);
  counting.Stop();
  // No Step lies between Stop and this check: the waiter is resumed inside Stop, not on the next
  // frame.
  EXPECT_TRUE(resumed);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
  MakeOwner();
  bool done = false, resumed = false;
  TaskHandle quick = probe->StartTask(WaitThenMark(0.05f, &done));
  Step(5);
  ASSERT_TRUE(done);
  // The awaited task has ended, so the co_await must not suspend; the flag is checked without
  // another Step.
  probe->StartTask(AwaitOther(quick, &resumed));
  EXPECT_TRUE(resumed);
}

Task Inner(Trace* t) {
  t->Add("inner 1");
  co_await NextFrame{};
  t->Add("inner 2");
  co_await NextFrame{};
  t->Add("inner 3");
}

Task Outer(Trace* t) {
  t->Add("outer begin");
  co_await Inner(t);
  t->Add("outer end");
}

TEST_F(TaskTest, NestedTaskRunsInlineAndReturnsToItsCaller) {
  GameObject* go = GameObject::Create("o");
  Trace t;
  TaskHandle h = go->StartTask(Outer(&t));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"outer begin", "inner 1"}));
  // The first frame reaches "inner 2". The second adds "inner 3" and, with no extra frame for the
  // return, "outer end".
  Step(2);
  EXPECT_EQ(t.lines.back(), "outer end");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, StoppingANestedChainFreesEveryFrame) {
  GameObject* go = GameObject::Create("o");
  bool destroyed = false, after = false;
  // The pointers are parameters, which the coroutine copies into its own frame. Captures would
  // stay in the lambda object and dangle if it died before the task.
  auto outer = [](bool* d, bool* a) -> Task { co_await GuardedWait(d, a); };
  TaskHandle h = go->StartTask(outer(&destroyed, &after));
  Step();
  h.Stop();
  // The guard lives in the inner coroutine while the handle belongs to the outer one, so this
  // shows that stopping the outer frees the inner too.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(after);
}

Task DeactivateSelf(GameObject* go, int* steps) {
  ++*steps;
  go->SetActive(false);  // stops this task; it ends at its next wait
  // Still runs, because the coroutine is executing and cannot be destroyed under its own feet.
  // That gives 2 steps; the third would need a resume that never comes.
  ++*steps;
  co_await NextFrame{};
  ++*steps;
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnerEndsAtItsNextWait) {
  GameObject* go = GameObject::Create("o");
  int steps = 0;
  TaskHandle h = go->StartTask(DeactivateSelf(go, &steps));
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.IsRunning());
  // Reactivating the owner must not revive the stopped task, so the count stays at 2 through three
  // more frames.
  go->SetActive(true);
  Step(3);
  EXPECT_EQ(steps, 2);
}

TEST_F(TaskTest, WaitUntilChecksFromTheNextFrame) {
  GameObject* go = GameObject::Create("o");
  bool flag = false, done = false;
  auto until = [](bool* f, bool* d) -> Task {
    co_await WaitUntil{[f] { return *f; }};
    *d = true;
  };
  go->StartTask(until(&flag, &done));
  Step(3);
  EXPECT_FALSE(done);
  flag = true;
  Step();
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectDoesNothing) {
  GameObject* go = GameObject::Create("o");
  go->SetActive(false);
  int n = 0;
  // The task body must not run even to its first wait, or n would be 1.
  TaskHandle h = go->StartTask(CountFrames(&n));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(n, 0);
}

}  // namespace

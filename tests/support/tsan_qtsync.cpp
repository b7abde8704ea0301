// Linked into the tests of a ThreadSanitizer build only. Qt's mutexes and wait
// conditions are not built with the sanitizer, so it cannot see them order the
// threads, and reports every access they guard as a race. These definitions
// take the place of Qt's for the calls the program and the tests make: each
// forwards to Qt's own and tells the sanitizer when a mutex is taken and given
// back, and when a wait condition is signalled and woken.
//
// The same holds for work one thread hands another through Qt's event queues
// (queued and blocking-queued calls of a functor, single-shot timers, queued
// signals): the queue's lock is Qt's own. Each functor slot object the program
// gives Qt is wrapped: the wrapper is released where the work is handed over
// and acquired where it runs (and the other way round for the return of a
// blocking call); an emitted signal is released on its sender and acquired by
// the slots that run on another thread. A thread's slot calls are released on
// its QThread and acquired by whoever waited for the thread to end.
#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <dlfcn.h>

extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);

namespace {
template <typename Function>
Function qtOwn(const char* symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}
// The object a thread is emitting a signal of, inside the emission: a slot of
// that signal called directly runs on the emitting thread and needs no edge.
thread_local const QObject* emitting = nullptr;

// Where the slots of a sender's blocking-queued connections report that they
// have run: the emitting thread goes on only then.
void* returned(const QObject* sender)
{
    return reinterpret_cast<char*>(const_cast<QObject*>(sender)) + 1;
}

// Where a thread's slot calls are released for whoever waits for its end.
void* ended(const QThread* thread)
{
    return reinterpret_cast<char*>(const_cast<QThread*>(thread)) + 2;
}

class HandOver : public QtPrivate::QSlotObjectBase
{
public:
    HandOver(QtPrivate::QSlotObjectBase* slot, const QObject* sender, bool blocking)
        : QSlotObjectBase(&HandOver::impl), m_slot(slot), m_sender(sender), m_blocking(blocking)
    {
    }

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** args, bool* ret)
    {
        auto* that = static_cast<HandOver*>(self);
        switch (which) {
        case Destroy:
            // Also where Qt drops a posted call that never ran, under the queue's lock.
            __tsan_acquire(that);
            that->m_slot->destroyIfLastRef();
            delete that;
            break;
        case Call:
            __tsan_acquire(that);
            if (that->m_sender && emitting != that->m_sender)
                __tsan_acquire(const_cast<QObject*>(that->m_sender));
            that->m_slot->call(receiver, args);
            __tsan_release(that);
            if (that->m_sender && that->m_blocking)
                __tsan_release(returned(that->m_sender));
            __tsan_release(ended(QThread::currentThread()));
            break;
        case Compare:
            // A disconnect names the slot the program connected.
            *ret = that->m_slot->compare(args);
            break;
        default:
            break;
        }
    }

    QtPrivate::QSlotObjectBase* const m_slot;
    const QObject* const m_sender;
    const bool m_blocking;
};

class Emission
{
public:
    explicit Emission(QObject* sender) : m_sender(sender), m_outer(emitting)
    {
        __tsan_release(sender);
        emitting = sender;
    }
    ~Emission()
    {
        emitting = m_outer;
        __tsan_acquire(returned(m_sender));
    }

private:
    const QObject* const m_sender;
    const QObject* const m_outer;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    static const auto invoke = qtOwn<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    auto* handOver = new HandOver(slot, nullptr, false);
    handOver->ref(); // kept until the caller has taken the return of a blocking call
    __tsan_release(handOver);
    const bool invoked = invoke(object, handOver, type, ret);
    __tsan_acquire(handOver);
    handOver->destroyIfLastRef();
    return invoked;
}

void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver,
                            QtPrivate::QSlotObjectBase* slotObj)
{
    static const auto start = qtOwn<void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*)>(
        "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    auto* handOver = new HandOver(slotObj, nullptr, false);
    __tsan_release(handOver);
    start(msec, timerType, receiver, handOver);
}

QMetaObject::Connection QObject::connectImpl(const QObject* sender, void** signal, const QObject* receiver,
                                             void** slotPtr, QtPrivate::QSlotObjectBase* slot,
                                             Qt::ConnectionType type, const int* types,
                                             const QMetaObject* senderMetaObject)
{
    using Connect = QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**,
                                                QtPrivate::QSlotObjectBase*, Qt::ConnectionType, const int*,
                                                const QMetaObject*);
    static const auto connect = qtOwn<Connect>(
        "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    auto* handOver = slot ? new HandOver(slot, sender, (type & 0xff) == Qt::BlockingQueuedConnection) : nullptr;
    if (handOver)
        __tsan_release(handOver);
    return connect(sender, signal, receiver, slotPtr, handOver, type, types, senderMetaObject);
}

void QMetaObject::activate(QObject* sender, int signal_index, void** argv)
{
    static const auto activate = qtOwn<void (*)(QObject*, int, void**)>("_ZN11QMetaObject8activateEP7QObjectiPPv");
    const Emission emission(sender);
    activate(sender, signal_index, argv);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* metaObject, int local_signal_index, void** argv)
{
    static const auto activate = qtOwn<void (*)(QObject*, const QMetaObject*, int, void**)>(
        "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    const Emission emission(sender);
    activate(sender, metaObject, local_signal_index, argv);
}

void QMetaObject::activate(QObject* sender, int signal_offset, int local_signal_index, void** argv)
{
    static const auto activate = qtOwn<void (*)(QObject*, int, int, void**)>("_ZN11QMetaObject8activateEP7QObjectiiPPv");
    const Emission emission(sender);
    activate(sender, signal_offset, local_signal_index, argv);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto wait = qtOwn<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool done = wait(this, deadline);
    if (done)
        __tsan_acquire(ended(this));
    return done;
}

bool QThread::wait(unsigned long time)
{
    static const auto wait = qtOwn<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool done = wait(this, time);
    if (done)
        __tsan_acquire(ended(this));
    return done;
}

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto lock = qtOwn<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    lock(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto tryLock = qtOwn<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = tryLock(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto unlock = qtOwn<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    unlock(this);
}

bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
    static const auto wait =
        qtOwn<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(lockedMutex);
    const bool woken = wait(this, lockedMutex, deadline);
    __tsan_acquire(this);
    __tsan_acquire(lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
    static const auto wait = qtOwn<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(lockedMutex);
    const bool woken = wait(this, lockedMutex, time);
    __tsan_acquire(this);
    __tsan_acquire(lockedMutex);
    return woken;
}

void QWaitCondition::wakeOne()
{
    static const auto wakeOne = qtOwn<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeOneEv");
    __tsan_release(this);
    wakeOne(this);
}

void QWaitCondition::wakeAll()
{
    static const auto wakeAll = qtOwn<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeAllEv");
    __tsan_release(this);
    wakeAll(this);
}

#ifndef QF_OBJECT_LIST_H
#define QF_OBJECT_LIST_H

// The engine's one container of objects: an order-keeping, growable array of
// pointers. A list never owns its objects: copying, clearing or destroying a
// list never creates or destroys an object.

namespace qf {

class Object;
class ListWalk;

class ObjectList {
public:
  ObjectList();
  // Copies of a list hold the same pointers in an array of their own.
  ObjectList(const ObjectList &other);
  ObjectList &operator=(const ObjectList &other);
  ~ObjectList();

  // Appends p_o at the end, doubling the array when full; -1 for a null
  // pointer or when the array cannot grow.
  int insert(Object *p_o);

  // Removes the first occurrence of p_o, keeping the order; -1 if absent.
  int remove(Object *p_o);

  // Empties the list; the array and its capacity stay.
  void clear();

  // The number of items.
  int getCount() const;
  // Whether the list has no items.
  bool isEmpty() const;

  // True when the next insert must grow the array.
  bool isFull() const;

  // The number of slots allocated.
  int getCapacity() const;

  // A copy of this list followed by every non-null item of other.
  ObjectList operator+(ObjectList other) const;

private:
  friend class ObjectListIterator;
  friend class ListWalk;
  friend int removeFromEitherEnd(ObjectList &list, Object *p_o);
  int grow();
  // Takes out the item at place i, keeping the order: the items on the
  // shorter side of it move, so taking out the first item moves none.
  void removeAt(int i);

  int count;
  int capacity;
  // The allocated slots, and the first item among them: items taken out at
  // the front leave room before it, which an insert that reaches the end of
  // the slots takes back.
  Object **slots;
  Object **items;
};

// Walks an ObjectList from its first item.
class ObjectListIterator {
public:
  // p_list is not owned and must outlive the iterator.
  explicit ObjectListIterator(const ObjectList *p_list);

  // Goes back to the first item.
  void first() { index = 0; }
  // Advances one item, never beyond the end.
  void next() {
    if (index < p_list->count)
      index++;
  }
  // Whether the walk is past the last item.
  bool isDone() const { return index >= p_list->count; }
  // The current item, or null at the end.
  Object *currentObject() const { return isDone() ? nullptr : p_list->items[index]; }

private:
  const ObjectList *p_list;
  int index;
};

} // namespace qf

#endif

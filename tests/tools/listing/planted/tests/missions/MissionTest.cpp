// planted: never compiled

create table t (a number(10) constraint pk primary key, b varchar2(30) default 'x' not null, c date references a (id), check (a > 0))

-- NOVRA_RH: an employee's own entity (where the employee's e-mail addresses are kept).
ALTER TABLE NOVRA_RH.FUNCIONARIO ADD ID_ENTIDADE NUMBER(10);

-- Printing the invoiced notes of a demo load list: the Masquedo form prints them, the layout
-- numbers the forms after the company's last printed number.
UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_masquedo', CONTROLA_FORMULARIO = 0;
UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1 WHERE ID_FUNCIONARIO = 1;

-- Demo: the transit permit of load list 7004's authorised note 21543 on the Tuvalco form, its
-- items ordered by product and the observation fitted into the item area.
UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_tuvalco';

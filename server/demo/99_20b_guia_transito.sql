-- Demo: the transit permit of load list 7004's authorised note 21543 (sequence 9006) on the
-- Masquedo full-page permit form (its items and certificate parameters are the certificate's).
UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_masquedo';

/*
 * Seeds a fiscal database so that one call yields a note exercising the whole TX2 builder. SetUp
 * lays down what notes share (company, parameters, customer, dates in force, the technician's
 * code), notaCompleta then adds one note with its dependent rows, and texto runs the form's
 * builder over it and returns the lines. The order matters: a note points at customer 10 and
 * entity 500, which exist only after SetUp. The literals are mirrored in the golden file and in
 * the tests' expected lines, so a changed value here has to change there too.
 */
#pragma once
// A company whose notes carry every part of the TX2 text: issuer and addressee addresses, items
// (one imported, with its declaration and two additions), an invoice of two instalments, a
// referenced note, a party allowed to fetch the XML, two payment parts and the addressee's
// billing e-mail; the technical notes of the intermediary and of the technician's hash in force.
#include "EdocFixture.h"
#include "sys/Settings.h"

// Row keys are derived from the note's id, which lets tests name rows directly: note 1 owns items
// 11 and 12, note 3 items 31 and 32.
class Tx2Fixture : public EdocFixture {
protected:
    // Carries note number 604, the one tests pass along with it. The expected technician's hash is
    // Base64 of SHA-1 over kCsrt followed by this key, so altering either constant changes that
    // hash and the golden text.
    static constexpr const char *kChave = "41180678393592000146558900000006041028190697";
    static constexpr const char *kCsrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

    void SetUp() override
    {
        // The base goes first because the UPDATEs below have no WHERE and rely on rows already
        // being there; on an empty table they would change nothing.
        EdocFixture::SetUp();
        // Customer 10 belongs to entity 500, and the 'FA' e-mail hangs on that entity rather than
        // on the customer. Technical note 2020.006 is entered in two versions, 1.00 and 1.10, so a
        // test can postpone one while the other stays in force. The text is read as UTF-8 for the
        // accented names.
        for (const char *sql : {
                 "UPDATE NOVRA_FIS.EMPRESA SET ENDERECO = 'Rodovia BR-153', NUMERO = 'KM 12', BAIRRO = 'Zona Rural', CEP = '77800-000', "
                 "CODIGO_MUNICIPIO_IBGE = '1702109', INSCRICAO_ESTADUAL = '29.123.456-7', REGIME_TRIBUTARIO = 3, TELEFONE_FISCAL = '(63) 3411-0000'",
                 "UPDATE NOVRA_NFE.PARAMETROS SET VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFE = 1, ENVIA_HASH_RESP_TECNICO = 1, "
                 "ID_CSRT_RESP_TECNICO = 1, CNPJ_RESP_TECNICO = '99888777000166', CONTATO_RESP_TECNICO = 'Suporte NF-e', "
                 "EMAIL_RESP_TECNICO = 'nfe@software.com.br', FONE_RESP_TECNICO = '6332150000'",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF, ID_ENTIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
                 "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL, INDICADOR_IE, TIPO_PESSOA) VALUES (10, 'Açougue Boi Gordo Ltda', '12.345.678/0001-95', "
                 "'Palmas', 'TO', 500, 'Av. JK', '100', 'Centro', '77001-000', '1721000', '29.000.111-2', 1, 'J')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 500, 'FA', 'compras@boigordo.com.br')",
                 "INSERT INTO NOVRA_NFE.AUTORIZACAO_XML (ID_AUTORIZACAO_XML, CODIGO_EMPRESA, CNPJ) VALUES (1, 1, '55666777000188')",
                 "INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                 "VALUES ('2020.005', 1.20, '55', 'P', TO_DATE('01/06/2021', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                 "VALUES ('2020.006', 1.00, '55', 'P', TO_DATE('05/04/2021', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                 "VALUES ('2020.006', 1.10, '55', 'P', TO_DATE('05/04/2021', 'DD/MM/YYYY'))",
             })
            host(QString::fromUtf8(sql));
        // The suffix 1 goes with ID_CSRT_RESP_TECNICO = 1 above. Without this value the text
        // carries neither the code's id nor the hash, even with the sending flag on.
        sys::setSetting(QStringLiteral("edoc/csrt_1"), QString::fromLatin1(kCsrt));
    }

    void TearDown() override
    {
        // An invalid QVariant stands for no code configured. Clearing it here keeps the code from
        // reaching later tests, since the setting is not a row written through host().
        sys::setSetting(QStringLiteral("edoc/csrt_1"), QVariant());
        EdocFixture::TearDown();
    }

    // The TX2 lines of NF-e `id`.
    QStringList texto(int id)
    {
        // Building is not a pure read: it also stores the text in the note's ARQUIVO_TX2, at once
        // or, while a LoteTX2NFe is alive, when that batch ends. Tests that check the stored copy
        // therefore reset the column after calling this. A note without an access key makes the
        // build throw.
        TF_eDoc *f = abaRomaneio();
        TNFe n;
        n.id_nota = id;
        f->gerarTX2NFe(n);
        return n.NFe;
    }

    // A note in entry of load list 100 with every part of the text; `chave` its access key.
    void notaCompleta(int id, int numero, const QString &chave, const QString &situacao = QStringLiteral("D"))
    {
        // The row must exist before the UPDATE below completes it. Each id can be used once per
        // test, as a second call would repeat every derived key.
        nota(id, numero, situacao);
        // The totals are those of the two items: 60 + 40 = 100 in value and base, 7.2 + 4.8 = 12
        // in ICMS. The complementary information deliberately holds a line break and outer spaces,
        // and is bound rather than spliced into the SQL.
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :chave, NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', "
                            "DATA_EMISSAO = TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                            "DATA_SAIDA_ENTRADA = TO_DATE('10/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), CODIGO_CLIENTE_DEST = 10, "
                            "ID_ENTIDADE_DEST = 500, BASE_ICMS = 100, VALOR_ICMS = 12, VALOR_TOTAL = 100, PESO_BRUTO = 52.5, PESO_LIQUIDO = 50, "
                            "QUANTIDADE_VOLUMES = 4, ESPECIE_VOLUMES = 'CAIXA', MODALIDADE_FRETE = 9, INDICADOR_PRESENCA = 1, "
                            "INFORMACAO_COMPLEMENTAR = :infcpl WHERE ID_NOTA_FISCAL = :id"),
             {{"chave", chave}, {"id", id}, {"infcpl", QStringLiteral("Pedido 1 - Romaneio 100\r\n  Entregar pela manha  ")}});
        // Fresh beef goes at PIS and COFINS rate zero (situation 06): no base nor values.
        const int item = id * 10;
        // The imported item: origin 1, no barcode, 20 x 3 = 60 and 12% of it = 7.2.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CODIGO_BARRAS, DESCRICAO, NCM, "
                            "CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ORIGEM_MERCADORIA, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
                            "CST_PIS, CST_COFINS) VALUES (%1, %2, 1, '1001', NULL, 'PICANHA BOVINA RESFRIADA', '02013000', '5101', 'KG', 20, 3, 60, 1, "
                            "'000', 60, 12, 7.2, '06', '06')")
                 .arg(item + 1)
                 .arg(id));
        // The contrasting item: origin 0, with barcode and additional information, 10 x 4 = 40 and
        // 12% of it = 4.8.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CODIGO_BARRAS, DESCRICAO, NCM, "
                            "CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ORIGEM_MERCADORIA, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
                            "CST_PIS, CST_COFINS, INFORMACAO_ADICIONAL) VALUES (%1, %2, 2, '1002', '7891234567895', 'COSTELA BOVINA', '02012090', "
                            "'5101', 'KG', 10, 4, 40, 0, '000', 40, 12, 4.8, '06', '06', 'Lote 77')")
                 .arg(item + 2)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA, NUMERO_DI, DATA_DI, LOCAL_DESEMBARACO, UF_DESEMBARACO, DATA_DESEMBARACO, "
                            "VIA_TRANSPORTE, VALOR_AFRMM, CODIGO_EXPORTADOR) VALUES (%1, '2612345678', TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
                            "'Porto de Santos', 'SP', TO_DATE('03/12/2026', 'DD/MM/YYYY'), 1, 25.5, 'EXP-01')")
                 .arg(item + 1));
        // The first argument is the addition's own key, the second the item it belongs to; they
        // coincide only for this first addition.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA, NUMERO_ADICAO, CODIGO_FABRICANTE, "
                            "VALOR_DESCONTO) VALUES (%1, %2, 1, 'FAB-A', 0)")
                 .arg(item + 1)
                 .arg(item + 1));
        // Still an addition of the first item: for note 1, addition 12 belongs to item 11, not to
        // item 12. It has a discount, the first has none.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA, NUMERO_ADICAO, CODIGO_FABRICANTE, "
                            "VALOR_DESCONTO) VALUES (%1, %2, 2, 'FAB-B', 1.5)")
                 .arg(item + 2)
                 .arg(item + 1));
        // Instalments and payment parts share the split 60 + 40, which adds up to the note's total
        // of 100. For note 1 the first pass writes receivable 11, due on 9 January 2027 for 60,
        // and the second receivable 12, due on the 24th for 40.
        for (int p = 1; p <= 2; ++p) {
            host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO, VALOR) "
                                "VALUES (%1, TO_DATE('%2/01/2027', 'DD/MM/YYYY'), %3)")
                     .arg(item + p)
                     .arg(p == 1 ? 9 : 24)
                     .arg(p == 1 ? 60 : 40));
            // The receivable itself names no note; this row ties it to one, using `id` as the
            // outgoing note's sequence number.
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                     .arg(item + p)
                     .arg(id));
            // Separate from the receivables: these rows give the payment parts, '01' with 60 and
            // then '15' with 40. Tests wanting a note without its own parts delete them.
            host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) "
                                "VALUES (%1, %2, '%3', %4)")
                     .arg(item + p)
                     .arg(id)
                     .arg(p == 1 ? "01" : "15")
                     .arg(p == 1 ? 60 : 40));
        }
        // The note's id doubles as the reference's key, so there is one reference per note, and
        // each note refers to the same earlier key.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL_REFERENCIA (ID_NOTA_FISCAL_REFERENCIA, ID_NOTA_FISCAL, TIPO, CHAVE_REFERENCIADA) "
                            "VALUES (%1, %2, 'DV', '17261211222333000181550010000004991000004990')")
                 .arg(id)
                 .arg(id));
    }
};

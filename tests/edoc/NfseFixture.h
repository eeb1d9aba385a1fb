/*
 * Builds the data of a service company on top of the e-document fixture and opens the NFS-e tab on
 * it. SetUp writes the company, the taker and the carrier once per test; notaServico then adds
 * invoices that point at those fixed rows. After that, conectado hands chosen notes over under a
 * key and returns the form with its list open, so the notes have to exist before it is called. The
 * tests and the form share state through the database and the simulator.
 */
#pragma once
// A service company (city with its IBGE code and municipal registration) and its service invoices:
// the taker's data on the note, service items with their taxes, receivable titles and billing
// e-mails of the taker and of the carrier.
#include "EdocFixture.h"

// Fixed ids tie the rows together: entity 500 is the taker, entity 600 the carrier behind
// SEQUENCIAL_TRANSPORTADORA 6, and client 10 owns the receivable titles.
class NfseFixture : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        // The company reaches its city through its CEP: 77800-000 leads to the CEP row, whose
        // CODIGO_CIDADE 1 is Araguaína. The two updates have no WHERE and change every row of
        // their tables.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'Araguaína', 'TO', 1702109)",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77800-000', 'Rodovia', 1)",
                 "UPDATE NOVRA_FIS.EMPRESA SET CEP = '77800-000', INSCRICAO_MUNICIPAL = '9988', EMAIL_FINANCEIRO = 'financeiro@frigo.com.br'",
                 "UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, INSCRICAO_MUNICIPAL) VALUES (500, 'Açougue Boi Gordo Ltda', '4455')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (600, 'Transportes Rápido')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (6, 'Transportes Rápido', 600)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, ENDERECO_COBRANCA) "
                 "VALUES (10, 'Açougue Boi Gordo Ltda', 'Av. JK, 100', 'Caixa Postal 12')",
             })
            host(QString::fromUtf8(sql));
    }

    // A service invoice in situation `situacao` with `itens` service items and `titulos` titles.
    void notaServico(int id, int numero, int itens, int titulos, const QString &situacao = QStringLiteral("D"))
    {
        // Must come first: the updates below only fill in rows that already exist. The id also
        // serves as SEQUENCIAL_NOTA, so the invoice and its outgoing note share one number.
        nota(id, numero, situacao);
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = :id, ID_ENTIDADE_DEST = 500, NOME_DEST = 'Açougue Boi Gordo Ltda', "
                            "DATA_EMISSAO = TO_DATE('10/12/2026', 'DD/MM/YYYY'), LOGRADOURO_DEST = 'Av. JK', NUMERO_DEST = '100', "
                            "BAIRRO_DEST = 'Centro', MUNICIPIO_DEST = 'Palmas', CODIGO_MUNICIPIO_DEST = '1721000', UF_DEST = 'TO', "
                            "PAIS_DEST = 'Brasil', CEP_DEST = '77001-000', CNPJ_CPF_DEST = '12345678000195', TIPO_DEST = 'J', "
                            "SEQUENCIAL_TRANSPORTADORA = 6 WHERE ID_NOTA_FISCAL = :id"),
             {{"id", id}});
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_ATIVIDADE_SERVICO = '0107', OBSERVACOES_CORPO = :obs "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :id"),
             {{"id", id}, {"obs", QStringLiteral("Servico de abate\r\nconforme contrato")}});
        for (int k = 1; k <= itens; ++k) {
            // Note 1 gets items 11, 12 and so on, note 2 gets 21, 22. With more than ten items,
            // the ids would run into those of the next note.
            const int item = id * 10 + k;
            // The item number doubles as quantity: item 2 is 'SERVICO DE ABATE 2', 2 x 33.33 =
            // 66.66.
            host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, "
                                "VALOR_TOTAL) VALUES (%1, %2, %3, 'SERVICO DE ABATE %3', %3, 33.33, %4)")
                     .arg(item)
                     .arg(id)
                     .arg(k)
                     .arg(33.33 * k));
            // The service row takes the same number for its own key and for ID_ITEM_NOTA, which
            // links it to the item above. Its description differs, so a test can tell which table
            // a text came from.
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA, DESCRICAO, "
                                "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ISSQN_NFE, BASE_CALCULO_PIS, "
                                "ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, CSLL, IRRF, INSS) "
                                "VALUES (%1, %2, %1, 'Abate item %3', %3, 33.33, %4, '5933', 2.5, %4, 0.65, %4, 3, 1, 1.5, 11)")
                     .arg(item)
                     .arg(id)
                     .arg(k)
                     .arg(33.33 * k));
        }
        for (int t = 1; t <= titulos; ++t) {
            const int titulo = id * 10 + t;
            // For note 101 the first title is '101-11', due on 11/01/2027, with value 50; the
            // second is '101-12', a day later, with value 100. The suffix is also the due day, so
            // it has to stay within January.
            host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
                                "VALUES (%1, 10, '%2-%3', TO_DATE('%3/01/2027', 'DD/MM/YYYY'), %4)")
                     .arg(titulo)
                     .arg(numero)
                     .arg(10 + t)
                     .arg(50 * t));
            // This row is the link between a title and its note; the title itself carries no note
            // id.
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                     .arg(titulo)
                     .arg(id));
        }
    }

    // Kept out of SetUp so that a test starts with no billing address unless it asks for one.
    void emails()
    {
        host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 500, 'FA', 'compras@boigordo.com.br')");
        host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (2, 600, 'FA', 'fiscal@rapido.com.br')");
    }

    // The name is placed straight into the SQL text and read as Latin-1, so pass plain ASCII
    // without quotes.
    void cidade(const char *nome) { host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET CIDADE = '%1'").arg(QLatin1String(nome))); }

    // The NFS-e tab on the notes handed over under `chave`, its list open and the service set up.
    TF_eDoc *conectado(const QList<int> &notas, int chave = 9001)
    {
        // Rows add up under a key, so a second call in the same test needs another one, such as
        // 9002, to list only its own notes.
        for (int n : notas)
            host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (%1, %2)").arg(chave).arg(n));
        TF_eDoc *f = workspace();
        for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetRomaneio, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
            t->SetTabVisible(false);
        f->TabSheetNFSe->SetTabVisible(true);
        f->PageControl1->SetActivePage(f->TabSheetNFSe);
        f->Q_NFSe->Close();
        // Despite the parameter's name, it receives the hand-over key and not a note id.
        f->Q_NFSe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(chave);
        f->Q_NFSe->Open();
        f->configurarManager(QVariant());
        return f;
    }

    // Returns the text generated for one note, its lines joined by LF with one more at the end.
    // Only the note id is set beforehand, and the hand-over done by conectado is not needed.
    QString tx2(int id)
    {
        TNFe n;
        n.id_nota = id;
        workspace()->gerarNFSe(n);
        return n.NFe.join(QStringLiteral("\n")) + QLatin1Char('\n');
    }
};

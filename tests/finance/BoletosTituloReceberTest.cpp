// The receivable title editor's "Boleto" tab: the checks before a new slip (receipts, a value
// changed by an instruction after the slip, an invoice not authorised), the question when no slip
// is stored, the e-mail of the newest slip through the composer (subject and message from the
// company's template only when it asks, the markers filled from the title, the slip attached
// from a file named by the title's key and gone when the composer closes), and the lock of a
// supplier-finance authorisation.
#include "TituloReceberEditorFixture.h"
#include "framework/U_Notify_Form.h"
#include "module/U_NOVRA.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

const QByteArray kPdf("%PDF-1.4 boleto 30\x00\x02", 20);

class BoletosReceber : public DetalheReceber {
protected:
    void SetUp() override
    {
        DetalheReceber::SetUp();
        titulo(30, {{"ID_ESPECIE_COBRANCA", 7}, {"NUMERO_TITULO", "900-1"}});
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 800, 'FI', 'financeiro@boi.com.br')",
                 "INSERT INTO NOVRA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES (1, 'Boletos', 'cobranca@frigorifico.com.br')",
                 "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                 "VALUES (5, 1, 'Boleto de <CLIENTE_RAZAO_SOCIAL>', 'Segue o boleto <LISTA_ANEXO> de <EMPRESA_RAZAO_SOCIAL>, vencimento <TITULO_DATA_VENCIMENTO>.')",
                 "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (6, 2, 'Outro processo', 'x')",
                 "UPDATE NOVRA_FIN.PARAMETROS SET ID_AUTO_TEXTO = 5, ENVIAR_EMAIL_BOLETO = 1",
             })
            host(QString::fromUtf8(sql));
    }
    void boleto()
    {
        insereLinha(QStringLiteral("NOVRA_FIN.TITULO_RECEBER_BOLETO"),
                    {{"ID_TITULO_RECEBER_BOLETO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 30}, {"BOLETO_IMPRESSO", kPdf}, {"NOME_ARQUIVO", "../../fora/x.pdf"},
                     {"USUARIO_CRIACAO", "FATURISTA"}, {"DATA_CRIACAO", "SQL:SYSDATE"}, {"ORIGEM", "A"}, {"VALOR_BOLETO", 100}});
    }
    void recebimento()
    {
        host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
             "VALUES (1, 30, SYSDATE, 10, 10)");
    }
    static void abreAba(Editor *e)
    {
        e->PageControl1->SetActivePage(e->TabBoleto);
        e->PageControl1Change();
    }
    int notificacoes() { return hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(); }
};

// "Atualizar" refuses a title with receipts, and one whose value an instruction changed after its
// slip; an instruction of another kind or before any slip does not count.
TEST_F(BoletosReceber, ANewSlipIsRefusedByReceiptsAndByAValueChangedAfterTheSlip)
{
    for (const char *sql :
         {"INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
          "VALUES (1, 'Alterar valor', 'V', 'N', 1)",
          "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) "
          "VALUES (2, 'Protestar', 'G', 'C', 0)"})
        host(sql);
    const QString recebido = QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
    const QString modificado =
        QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou Complementar!");
    const struct {
        const char *caso;
        bool comRecebimento, comBoleto;
        int instrucao;  // 0: none
        QString recusa;
    } casos[] = {
        {"recebido", true, false, 0, recebido},
        {"valor alterado depois do boleto", false, true, 1, modificado},
        {"valor alterado sem boleto", false, false, 1, QString()},
        {"outra instrução", false, true, 2, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER_BOLETO");
        host("DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO");
        if (c.comRecebimento)
            recebimento();
        if (c.comBoleto)
            boleto();
        if (c.instrucao)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                                "COMPLEMENTO) VALUES (1, 30, %1, '100')")
                     .arg(c.instrucao));
        altera(30, [&](Editor *e) {
            abreAba(e);
            ASSERT_TRUE(e->btnNovoBoleto->isEnabled());
            // Without a refusal the account's slip check speaks: the title's account is no homologated one.
            e->btnNovoBoletoClick(e->btnNovoBoleto);
            if (!c.recusa.isEmpty())
                EXPECT_EQ(dialogs->lastText(), c.recusa);
            else
                EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto"))) << dialogs->lastText().toStdString();
        });
        EXPECT_EQ(modal->shown.count("TF_Titulo_Receber_Novo_Detalhe_Boleto"), 0);
    }
}

// An invoice whose electronic document is not authorised stops the slip with its number.
TEST_F(BoletosReceber, AnInvoiceNotAuthorisedStopsTheSlip)
{
    boleto();
    for (const char *sql : {"INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO) VALUES (70, 4501, 'P')",
                            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (60, 70)",
                            "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (30, 60)"})
        host(sql);
    altera(30, [&](Editor *e) {
        abreAba(e);
        clica(e->btnVisualizaBoleto);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 4501 estiver Autorizada! Por favor, verifique!"));
    });
}

// Without a stored slip "Visualiza" and "Envia" offer to make one; "Envia" then never reaches the
// e-mail (here "Atualizar" refuses the title, which has a receipt).
TEST_F(BoletosReceber, WithoutASlipTheActionsOfferToMakeOneAndSendNothing)
{
    recebimento();
    altera(30, [&](Editor *e) {
        abreAba(e);
        dialogs->expect(IDNO);
        clica(e->btnVisualizaBoleto);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));
        dialogs->expect(IDYES);
        clica(e->btnEnvia);
        const size_t n = dialogs->shown.size();
        ASSERT_GE(n, 2u);
        EXPECT_EQ(dialogs->shown[n - 2].text, QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));
        EXPECT_EQ(dialogs->shown[n - 1].text,
                  QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
    });
    EXPECT_EQ(modal->shown, QStringList{"TF_Titulo_Receber_Novo_Detalhe"});
    EXPECT_EQ(notificacoes(), 0);
}

// "Envia": with ENVIAR_EMAIL_BOLETO 1 the template of process 1 fills subject and message and the
// send queues the e-mail with the markers replaced and the slip attached; with it 0 both stay
// empty but the recipient and the attachment are there. The file takes the stored name
// ("../../fora/x.pdf"), its name part only, so it stays in the temporary folder; it is gone once
// the composer closed.
TEST_F(BoletosReceber, TheSlipGoesToTheComposerAndIsQueuedWithItsMarkersFilled)
{
    boleto();
    QString arquivo;
    altera(30, [&](Editor *e) {
        abreAba(e);
        modal->expect([&](TForm *f) {
            auto *n = qobject_cast<TF_Notify *>(f);
            EXPECT_EQ(n->edtAssunto->Text(), "Boleto de <CLIENTE_RAZAO_SOCIAL>");
            EXPECT_EQ(n->meMensagens->Text(), "Segue o boleto <LISTA_ANEXO> de <EMPRESA_RAZAO_SOCIAL>, vencimento <TITULO_DATA_VENCIMENTO>.");
            EXPECT_EQ(n->listaAnexos.Count(), 1);
            arquivo = n->listaAnexos.Objects(0)->caminhoArquivo.toString();
            EXPECT_EQ(QFileInfo(arquivo).fileName(), "x.pdf");
            EXPECT_EQ(n->listaAnexos.Objects(0)->nomeArquivo.toString(), "x.pdf");
            EXPECT_FALSE(arquivo.contains("fora"));
            EXPECT_TRUE(QFileInfo::exists(arquivo));
            dialogs->expect(IDYES);
            n->btnEnviar->Click();
            return mrNone;
        });
        dialogs->expect(IDYES);
        clica(e->btnEnvia);
    });
    EXPECT_FALSE(arquivo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    const auto r = host("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, TABELA, CHAVE FROM NOVRA.NOTIFICACAO").result.rows;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), "financeiro@boi.com.br");
    EXPECT_EQ(r[0][1].toString(), "Boleto de CARNES BOI LTDA");
    const QString vencimento = QDate::currentDate().addDays(10).toString("dd/MM/yyyy");
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("Segue o boleto x.pdf de Frigorífico Modelo, vencimento %1.").arg(vencimento));
    EXPECT_EQ(r[0][3].toString(), "NOVRA_VEN.ENTIDADE");
    EXPECT_EQ(r[0][4].toString(), "800");
    const auto a = host("SELECT NOME_ARQUIVO, ANEXO FROM NOVRA.NOTIFICACAO_ANEXO").result.rows;
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0][0].toString(), "x.pdf");
    EXPECT_EQ(a[0][1].toByteArray(), kPdf);

    host("UPDATE NOVRA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    altera(30, [&](Editor *e) {
        abreAba(e);
        modal->expect([&](TForm *f) {
            auto *n = qobject_cast<TF_Notify *>(f);
            EXPECT_EQ(n->edtAssunto->Text(), "");
            EXPECT_EQ(n->meMensagens->Text(), "");
            EXPECT_EQ(n->listaAnexos.Count(), 1);
            EXPECT_EQ(n->Destinatarios.size(), 1);
            return mrCancel;
        });
        dialogs->expect(IDYES);
        clica(e->btnEnvia);
    });
    EXPECT_EQ(notificacoes(), 1);
}

// A supplier-finance authorisation leaves "Visualiza" and "Envia" alone.
TEST_F(BoletosReceber, ASupplierAuthorisationLeavesViewAndSendOnly)
{
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-1' WHERE SEQUENCIAL_TITULO_RECEBER = 30");
    altera(30, [&](Editor *e) {
        abreAba(e);
        EXPECT_TRUE(e->btnVisualizaBoleto->isEnabled());
        EXPECT_TRUE(e->btnEnvia->isEnabled());
        EXPECT_FALSE(e->btnNovoBoleto->isEnabled());
    });
}

// The "Serasa/PEFIN" tab: two items of type "B" list title 30 (the first already linked to a
// title of its own); the communication of the second is closed.
class SerasaReceber : public BoletosReceber {
protected:
    void SetUp() override
    {
        BoletosReceber::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 341 WHERE ID_ESPECIE_COBRANCA = 7",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, DATA_FECHAMENTO, USUARIO_FECHAMENTO, NUMERO_REMESSA) VALUES (1, SYSDATE, 'ANA', 41)",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, NUMERO_REMESSA) VALUES (2, 42)",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, SEQUENCIAL_TITULO_GERADO, CODIGO_EMPRESA, "
                 "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) "
                 "VALUES (1, 1, 'B', 555, 1, TRUNC(SYSDATE), TRUNC(SYSDATE) + 5, 80, 7, 'PEFIN-1', TRUNC(SYSDATE))",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, CODIGO_EMPRESA, DATA_EMISSAO, "
                 "DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) "
                 "VALUES (2, 1, 'B', 1, TRUNC(SYSDATE), TRUNC(SYSDATE) + 7, 120.5, 7, 'PEFIN-2', TRUNC(SYSDATE))",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 30)",
                 "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (2, 2, 30)",
             })
            host(QString::fromUtf8(sql));
    }
    static void abreSerasa(Editor *e)
    {
        e->PageControl1->SetActivePage(e->TabSerasa);
        e->PageControl1Change();
    }
    QString estado()
    {
        return hostList("SELECT ID_SERASA_PEFIN_ITEM || ':' || NVL(TO_CHAR(SEQUENCIAL_TITULO_GERADO), '-') FROM NOVRA_FIN.SERASA_PEFIN_ITEM ORDER BY 1") + "/"
               + hostList("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1");
    }
    // Views the slip of an item from the tab.
    void visualiza(int item)
    {
        altera(30, [&](Editor *e) {
            abreSerasa(e);
            EXPECT_TRUE(e->btnVisualizaBoletoSerasa->isEnabled());
            EXPECT_EQ(e->Q_BoletoSerasa->RecordCount(), 2);
            ASSERT_TRUE(e->Q_BoletoSerasa->Locate("ID_SERASA_PEFIN_ITEM", item));
            clica(e->btnVisualizaBoletoSerasa);
        });
    }
};

// The slip engine refusing the made title (its bank has no account here) leaves no title and
// every link as it was: the title, the key-10 selection and the link go in one transaction.
TEST_F(SerasaReceber, ASlipTheEngineRefusesLeavesNoTitleAndTheLinksAsTheyWere)
{
    const QString antes = estado();
    EXPECT_EQ(antes, "1:555,2:-/30");
    visualiza(2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    EXPECT_EQ(estado(), antes);
}

// A communication not closed stops with its remittance and changes nothing.
TEST_F(SerasaReceber, AnOpenCommunicationStopsWithItsRemittance)
{
    host("UPDATE NOVRA_FIN.SERASA_PEFIN_ITEM SET ID_SERASA_PEFIN = 2 WHERE ID_SERASA_PEFIN_ITEM = 2");
    const QString antes = estado();
    visualiza(2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa 42 ainda não foi fechada. Por favor, verifique!"));
    EXPECT_EQ(estado(), antes);
}

}  // namespace

// The slip of one receivable title: opened from the receivable detail, its view, print and send on
// the slip engine's route and on the registration service's route, its refusals and the base-date
// rules of the updated value.
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "PlugBoletoFixture.h"
#include "vcl/Controls.h"
#include "module/DataModule_Library.h"

#include <QJsonArray>
#include <QJsonDocument>

using boletoteste::u;
using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Boleto;

// Printed as text (defined with the remittance tests).
void PrintTo(const QString &texto, std::ostream *os);
void PrintTo(const QStringList &lista, std::ostream *os);

class TituloReceberBoleto : public PlugBoleto {
protected:
    void SetUp() override
    {
        PlugBoleto::SetUp();
        host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
             "VALUES (NOVRA_FIN.SQ_HOMOLOGACAO_BOLETO.NEXTVAL, 5, 10, 0)");
        // Title 501 has no account of its own (the bank's default one registers with the service):
        // it takes the slip engine's route; 502 and 504 have account 10 of their own.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 501");
        // The account's layout is still in homologation: the engine's route says so before each slip.
        host("UPDATE NOVRA_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 0");
        detalhe.reset(CreateForm<TF_Titulo_Receber_Novo_Detalhe>());
    }
    void TearDown() override
    {
        detalhe.reset();
        PlugBoleto::TearDown();
    }

    // Opens the dialog from the detail's new-slip button and runs the steps on it.
    void abre(int titulo, const std::function<void(Dialogo *)> &passos)
    {
        detalhe->AbreTitulo(titulo);
        modal->expect([&passos](TForm *f) {
            passos(qobject_cast<Dialogo *>(f));
            return mrCancel;
        });
        detalhe->btnNovoBoletoClick(nullptr);
        EXPECT_EQ(modal->pending(), 0);
    }
    // A click as the event dispatch runs it: a silent abort ends it quietly.
    static void clica(TSpeedButton *b) { DispatchEvent([b] { b->Click(); }); }
    static QStringList botoes(Dialogo *d)
    {
        QStringList b;
        for (QWidget *w : d->ToolBar1->Controls())
            if (w->isVisibleTo(d->ToolBar1))
                b << w->objectName();
        return b;
    }
    int email() { return contar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO"); }
    int slips(int t) { return contar(QString("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(t)); }

    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe;
};

TEST_F(TituloReceberBoleto, EngineRouteViewsGeneratesOncePrintsStoredAndSends)
{
    abre(501, [this](Dialogo *d) {
        EXPECT_EQ(d->windowTitle(), u("Impressão Boleto"));
        EXPECT_EQ(botoes(d), (QStringList{"B_Visualiza", "B_Imprime", "B_Envia", "ToolButton1", "B_Sair"}));
        EXPECT_EQ(d->DataBase(), QDate::currentDate());
        EXPECT_TRUE(d->rdgValorDocumento->isEnabled());
        EXPECT_EQ(hostScalar("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 10").toInt(), 501);

        // Nine characters are refused, ten pass.
        d->mmJustificativa->SetText("123456789");
        clica(d->B_Visualiza);
        EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        EXPECT_EQ(slips(501), 0);
        d->mmJustificativa->SetText("1234567890");
        clica(d->B_Visualiza);
        EXPECT_EQ(slips(501), 1);
        EXPECT_EQ(email(), 1);
        EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
        EXPECT_EQ(shell, QStringList{"open Merge.pdf"});
        EXPECT_EQ(hostScalar("SELECT ORIGEM || ':' || JUSTIFICATIVA FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString(),
                  "M:1234567890");

        // The second view and the print show the stored slip; nothing new is generated.
        clica(d->B_Visualiza);
        clica(d->B_Imprime);
        EXPECT_EQ(slips(501), 1);
        ASSERT_EQ(shell.size(), 3);
        const QString guardado = hostScalar("SELECT NOME_ARQUIVO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501").toString();
        EXPECT_EQ(shell[1], "open " + guardado);
        EXPECT_EQ(shell[2], "print " + guardado);

        // Send after a view queues the stored slip's e-mail only.
        clica(d->B_Envia);
        EXPECT_EQ(dialogs->lastText(), u("Notificação de Envio de E-mail gerado com sucesso!"));
        EXPECT_EQ(email(), 2);
        EXPECT_EQ(slips(501), 1);
        EXPECT_TRUE(sim->received().empty());
    });
    // The detail's stored-slip list shows the new slip.
    EXPECT_EQ(detalhe->qryTituloReceberBoleto->RecordCount(), 1);
}

TEST_F(TituloReceberBoleto, SendGeneratesAndQueuesTheEmailOnce)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1");
    abre(501, [this](Dialogo *d) {
        // The company's sales parameter locks the value option and the base date.
        EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
        EXPECT_TRUE(d->edtDataBase->isReadOnly());
        EXPECT_EQ(d->rdgValorDocumento->ItemIndex(), 0);
        EXPECT_EQ(d->DataBase(), QDate::currentDate());

        clica(d->B_Envia);
        EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        d->mmJustificativa->SetText("Segunda via a pedido");
        clica(d->B_Envia);
        EXPECT_EQ(slips(501), 1);
        EXPECT_EQ(email(), 1);
        EXPECT_EQ(dialogs->lastText(), u("Notificação de Envio de E-mail gerado com sucesso!"));
        EXPECT_EQ(shell, QStringList{"print Merge.pdf"});
    });
    ASSERT_TRUE(detalhe->qryTituloReceberBoleto->Active());
    EXPECT_EQ(detalhe->qryTituloReceberBoleto->RecordCount(), 1);
}

TEST_F(TituloReceberBoleto, SendIsHiddenWhenTheCompanyDoesNotEmailSlips)
{
    host("UPDATE NOVRA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    abre(501, [](Dialogo *d) {
        EXPECT_EQ(botoes(d), (QStringList{"B_Visualiza", "B_Imprime", "ToolButton1", "B_Sair"}));
        EXPECT_FALSE(d->B_Envia->isEnabled());
    });
}

TEST_F(TituloReceberBoleto, UpdatedValueChecksTheBaseDate)
{
    const QDate hoje = QDate::currentDate();
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + 1 WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_TITULO_RECEBER = 504");
    abre(501, [&](Dialogo *d) {
        d->mmJustificativa->SetText("Atualizar o valor");
        d->rdgValorDocumento->SetItemIndex(2);
        d->rdgValorDocumentoClick(nullptr);
        EXPECT_EQ(d->DataBase(), hoje.addDays(1));  // not due yet: its due date
        d->SetDataBase(hoje);
        clica(d->B_Visualiza);
        EXPECT_EQ(dialogs->lastText(), u("A Data Base não pode ser menor que a data de vencimento!"));
        d->SetDataBase(QDate());
        clica(d->B_Imprime);
        EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."));
        EXPECT_TRUE(d->rdgValorDocumento->isEnabled());
        EXPECT_EQ(slips(501), 0);
    });
    dialogs->shown.clear();
    abre(504, [&](Dialogo *d) {
        d->mmJustificativa->SetText("Atualizar o valor");
        d->rdgValorDocumento->SetItemIndex(2);
        d->rdgValorDocumentoClick(nullptr);
        EXPECT_EQ(d->DataBase(), hoje);  // overdue: the server's date
        d->SetDataBase(hoje.addDays(-1));
        clica(d->B_Visualiza);
        EXPECT_EQ(dialogs->lastText(), u("A Data Base não pode ser menor que a data corrente!"));
        EXPECT_TRUE(sim->received().empty());
        d->SetDataBase(hoje);
        clica(d->B_Visualiza);  // accepted: registered and opened
        EXPECT_EQ(sim->slips().size(), 1u);
        EXPECT_EQ(sim->slips()[0].dados.value("TituloDataVencimento").toString(), hoje.toString("dd/MM/yyyy"));
    });
}

TEST_F(TituloReceberBoleto, ServiceRouteNumbersRegistersStoresAndOpens)
{
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 502");
    abre(502, [this](Dialogo *d) {
        d->mmJustificativa->SetText("Boleto registrado no banco");
        clica(d->B_Visualiza);
        // The package gave the title its number before the registration.
        const QString numero = hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toString();
        EXPECT_EQ(numero, "1001");
        ASSERT_EQ(sim->slips().size(), 1u);
        EXPECT_EQ(sim->slips()[0].dados.value("TituloNossoNumero").toString(), numero);
        EXPECT_EQ(idDe(502), sim->slips()[0].id);
        EXPECT_EQ(slips(502), 1);
        EXPECT_EQ(hostScalar("SELECT ORIGEM || ':' || JUSTIFICATIVA FROM NOVRA_FIN.TITULO_RECEBER_BOLETO").toString(), "M:Boleto registrado no banco");
        EXPECT_EQ(pdfGuardado(502), PlugBoletoSimulator::pdfFor({idDe(502)}));
        EXPECT_EQ(shell, QStringList{"open BRELVANAPlugBoleto.pdf"});
        EXPECT_EQ(detalhe->qryTituloReceberBoleto->RecordCount(), 1);  // refreshed by the dialog
        EXPECT_FALSE(d->rdgValorDocumento->isEnabled());

        // This route asks the service again each time: the service refuses the slip it already
        // holds (its box says so), the title keeps its integration id and the held slip prints.
        const QString id = idDe(502);
        clica(d->B_Imprime);
        EXPECT_EQ(shell.last(), "print BRELVANAPlugBoleto.pdf");
        EXPECT_EQ(slips(502), 2);
        EXPECT_EQ(email(), 0);
        EXPECT_FALSE(d->getNovoBoletoGerado());
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Já existe um boleto registrado com este nosso número para a conta."))) << dialogs->lastText().toStdString();
        EXPECT_EQ(idDe(502), id);
        EXPECT_EQ(sim->slips().size(), 1u);
    });
}

// The package cannot number a title without a bank: the call is rolled back and dropped without a
// word, and the registration is tried with the number the title holds.
TEST_F(TituloReceberBoleto, NumberingFailureIsDroppedAndTheRegistrationGoesOn)
{
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.', CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 502");
    abre(502, [this](Dialogo *d) {
        d->mmJustificativa->SetText("Boleto registrado no banco");
        clica(d->B_Visualiza);
        for (const auto &caixa : dialogs->shown)
            EXPECT_FALSE(caixa.text.contains(u("nosso número do título"))) << caixa.text.toStdString();
        const auto registros = sim->received(PlugBoletoSimulator::Registro);
        ASSERT_EQ(registros.size(), 1u);
        const QJsonArray enviados = QJsonDocument::fromJson(registros[0].body).array();
        ASSERT_EQ(enviados.size(), 1);
        EXPECT_EQ(enviados[0].toObject().value("TituloNossoNumero").toString(), ".");
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    });
    EXPECT_EQ(hostScalar("SELECT NUMERO_TITULO_BANCO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toString(), ".");
}

// The credit-bureau slip on the engine's route: two items of type "B" list title 501, the first
// linked to a title of its own; viewing the second makes its title, generates and stores the slip
// in the item and opens it, then removes that title and clears the second item's link alone.
TEST_F(TituloReceberBoleto, CreditBureauSlipOfTheSecondItemClearsOnlyItsLink)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, DATA_FECHAMENTO, USUARIO_FECHAMENTO, NUMERO_REMESSA) VALUES (1, SYSDATE, 'ANA', 41)",
             "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, SEQUENCIAL_TITULO_GERADO, CODIGO_EMPRESA, "
             "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) "
             "SELECT 1, 1, 'B', 555, CODIGO_EMPRESA, TRUNC(SYSDATE), DATA_VENCIMENTO, 80, ID_ESPECIE_COBRANCA, 'PEFIN-1', TRUNC(SYSDATE) "
             "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501",
             "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, CODIGO_EMPRESA, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) "
             "SELECT 2, 1, 'B', CODIGO_EMPRESA, TRUNC(SYSDATE), DATA_VENCIMENTO, 120.5, ID_ESPECIE_COBRANCA, 'PEFIN-2', TRUNC(SYSDATE) "
             "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501",
             "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 501)",
             "INSERT INTO NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (2, 2, 501)",
         })
        host(sql);
    const int titulos = contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER");
    detalhe->AbreTitulo(501);
    detalhe->AbreSerasa();
    ASSERT_TRUE(detalhe->btnVisualizaBoletoSerasa->isEnabled());
    EXPECT_EQ(detalhe->Q_OrigemSerasa->RecordCount(), 1);
    ASSERT_TRUE(detalhe->Q_BoletoSerasa->Locate("ID_SERASA_PEFIN_ITEM", 2));
    clica(detalhe->btnVisualizaBoletoSerasa);
    EXPECT_EQ(hostList("SELECT ID_SERASA_PEFIN_ITEM || ':' || NVL(TO_CHAR(SEQUENCIAL_TITULO_GERADO), '-') || ':' || "
                       "CASE WHEN BOLETO_IMPRESSO IS NULL THEN 'sem' ELSE 'com' END FROM NOVRA_FIN.SERASA_PEFIN_ITEM ORDER BY 1"),
              "1:555:sem,2:-:com");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER"), titulos);
    EXPECT_EQ(shell, QStringList{"open Merge.pdf"});
}

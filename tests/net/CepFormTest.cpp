// The postal-code search dialog against the SOAP simulator, driven through its handlers.
#include "CepSoapSimulator.h"
#include "ModuleFixture.h"
#include "NetFixture.h"
#include "ScriptedModal.h"
#include "framework/U_CEP_Form.h"
#include "module/U_Erro.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QSpinBox>

namespace {

// Drives the address search dialog through its own controls while the simulator answers the SOAP
// calls. Each test queues a callback with modal->expect and then calls Pesquisa, which shows the
// form and runs the callback; the callback returns mrNone when a handler has already ended the
// dialog, or else the modal result to end it with. The tests then compare the result code, the
// Dados record, the requests received and the rows stored. SetUp must write the token settings and
// give the simulator the matching token, or lookups are refused.
class CepForm : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        const QString inicio = randomSecret(12), codigo = randomSecret(1), fim = randomSecret(10);
        sys::setSetting("cep/endpoint", sim.baseUrl());
        sys::setSetting("cep/token_inicio", inicio);
        sys::setSetting("cep/token_codigo", codigo);
        sys::setSetting("cep/token_fim", fim);
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Frigorífico Modelo Ltda', '11.222.333/0001-81')");
        // The token is the MD5, in upper-case hex, of the start text, upper-case database name,
        // CNPJ digits, code and end text, in that order. The CNPJ loses its punctuation:
        // 11.222.333/0001-81 goes in as 11222333000181.
        const QByteArray texto = (inicio + database.databaseName().toUpper() + QStringLiteral("11222333000181") + codigo + fim).toLatin1();
        sim.expectToken(QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex().toUpper()));
        form = CreateForm<TF_CEP>();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is taken down, the reverse of SetUp. The simulator
        // and the modal script are members and outlive both.
        delete form;
        ModuleFixture::TearDown();
    }
    int count(const char *table) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(); }
    // Reads one grid column from top to bottom as shown text, so a whole list can be compared at
    // once; no rows give an empty list.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < form->DBGrid1->RowCount(); ++r)
            out << form->DBGrid1->CellText(r, c);
        return out;
    }
    // Hands the form a key without modifiers, as if target had received it. The result says
    // whether the form took the key.
    bool key(QWidget *target, int qtKey) { return form->dispatchKey(target, qtKey, Qt::NoModifier, QString()); }

    CepSoapSimulator sim;
    ScopedModal modal;
    TF_CEP *form = nullptr;
};

TEST_F(CepForm, TypedAddressListsTheServiceRowsAndOkOnARowFillsDados)
{
    EXPECT_EQ(form->Caption(), QStringLiteral("Pesquisa CEP"));
    // This default goes out as the limit of the first search below.
    EXPECT_EQ(form->spnLimite->value(), 30);
    EXPECT_EQ(form->edtMunic->CharCase(), TEditCharCase::ecUpperCase);
    QStringList titles;
    for (const TColumn &c : form->DBGrid1->Columns)
        titles << c.Title;
    EXPECT_EQ(titles, QStringList({"CEP", "Endereco", "Bairro", "Municipio", "UF"}));

    modal->expect([&](TForm *) {
        form->edtUf->SetText("TO");
        form->edtMunic->SetText("PALMAS");
        form->B_Localiza->Click();
        // The call is complete when Click returns, so the last recorded request is this search and
        // the grid is already filled.
        const auto call = sim.calls().back();
        EXPECT_EQ(call.operation, "ConsultaEndereco");
        EXPECT_EQ(call.params.value("uf"), "TO");
        EXPECT_EQ(call.params.value("nome_munic"), "PALMAS");
        EXPECT_EQ(call.params.value("endereco"), "");
        EXPECT_EQ(call.params.value("limit"), "30");
        EXPECT_EQ(form->ActiveControl(), form->DBGrid1);
        EXPECT_EQ(column(0), QStringList({"77001-002", "77006-010"}));
        EXPECT_EQ(column(1), QStringList({"Quadra 103 Norte Avenida LO 2", "Quadra 104 Sul Rua SE 5"}));
        EXPECT_EQ(column(2), QStringList({"Plano Diretor Norte", "Plano Diretor Sul"}));
        EXPECT_EQ(column(3), QStringList({"Palmas", "Palmas"}));
        EXPECT_EQ(column(4), QStringList({"TO", "TO"}));

        // A second search replaces the list; the limit goes to the service.
        form->spnLimite->setValue(1);
        // The earlier criteria are cleared, or they would still narrow the search by district.
        form->edtUf->SetText("");
        form->edtMunic->SetText("");
        form->edtBairro->SetText("CENTRO");
        // F3 searches like the button, even with the focus in the grid.
        EXPECT_TRUE(key(form->DBGrid1, Qt::Key_F3));
        EXPECT_EQ(sim.calls().back().params.value("limit"), "1");
        EXPECT_EQ(column(0), QStringList({"77403-010"}));

        form->edtBairro->SetText("PLANO DIRETOR");
        // With the limit still at 1 the list would have a single row and Next could not reach a
        // second one.
        form->spnLimite->setValue(30);
        form->B_Localiza->Click();
        // Moves from 77001-002 to 77006-010, so the result shows that OK takes the current row and
        // not simply the first.
        form->CDS->Next();
        EXPECT_TRUE(key(form->DBGrid1, Qt::Key_Return));  // Enter in the grid is OK
        return mrNone;
    });
    EXPECT_EQ(form->Pesquisa(), 0);
    EXPECT_EQ(form->ModalResult(), mrOk);
    // OK does more than copy the grid row: it makes a new ConsultaCep call with the hyphen
    // removed, 77006-010 becoming 77006010.
    EXPECT_EQ(sim.calls().back().operation, "ConsultaCep");
    EXPECT_EQ(sim.calls().back().params.value("cep"), "77006010");
    EXPECT_EQ(form->Dados.CEP, "77006-010");
    EXPECT_EQ(form->Dados.Endereco, "Quadra 104 Sul Rua SE 5");
    EXPECT_EQ(form->Dados.Bairro, "Plano Diretor Sul");
    EXPECT_EQ(form->Dados.Municipio, "Palmas");
    EXPECT_EQ(form->Dados.UF, "TO");
    EXPECT_EQ(form->Dados.CodigoMunicipio, "1721000");
    // The city row and the postal-code row must both carry the id given in Dados, since that
    // number links the two tables.
    EXPECT_EQ(hostScalar("SELECT ID_CIDADE FROM NOVRA_FIN.CIDADE WHERE DESCRICAO = 'Palmas' AND UF = 'TO'").toDouble(), form->Dados.IDCidade);
    EXPECT_EQ(hostScalar("SELECT CODIGO_CIDADE FROM NOVRA_FIN.CEP WHERE CEP = '77006-010'").toDouble(), form->Dados.IDCidade);
    // The searches listed three different postal codes, but only the chosen one is stored.
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 1);

    // A double click on the grid is OK too, on the row where the list stands.
    modal->expect([&](TForm *) {
        // No search runs here: the form still holds the list from the previous Pesquisa.
        form->CDS->First();
        form->DBGrid1->OnDblClick(form->DBGrid1);
        return mrNone;
    });
    EXPECT_EQ(form->Pesquisa(), 0);
    EXPECT_EQ(form->Dados.CEP, "77001-002");
    // Both postal codes belong to Palmas, so the second choice adds a postal code but no city.
    EXPECT_EQ(count("NOVRA_FIN.CIDADE"), 1);
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 2);
}

TEST_F(CepForm, CancelGivesMinusTwoAndOkOnAnEmptyListMinusOne)
{
    struct Case {
        const char *name;
        std::function<void()> act;
        int expected;
    } cases[] = {
        {"Cancela", [&] { form->B_Cancela->Click(); }, -2},
        {"Esc num campo", [&] { EXPECT_TRUE(key(form->edtEnd, Qt::Key_Escape)); }, -2},
        {"menu Cancela", [&] { form->Cancela1->Click(); }, -2},
        {"janela fechada", [&] { form->Close(); }, -2},
        {"OK sem linhas", [&] { form->B_OK->Click(); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With an old value in place, the -1 of the last case shows that leftover data is not
        // taken for a choice.
        form->Dados.CEP = "77001-002";  // what a previous search left
        modal->expect([&](TForm *) {
            c.act();
            return mrNone;
        });
        EXPECT_EQ(form->Pesquisa(), c.expected);
        // Nothing pending means the callback really ran and the result came from its action.
        EXPECT_EQ(modal->pending(), 0);
    }
    // Even OK without rows is settled before any request or insert.
    EXPECT_TRUE(sim.calls().empty());
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 0);

    // Enter outside the grid moves on instead of closing.
    modal->expect([&](TForm *) {
        form->SetActiveControl(form->edtUf);
        EXPECT_TRUE(key(form->edtUf, Qt::Key_Return));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ActiveControl(), form->edtMunic);
        return mrCancel;
    });
    EXPECT_EQ(form->Pesquisa(), -2);
}

TEST_F(CepForm, FailingSearchReachesTheErrorFormAndKeepsTheList)
{
    QString erro;
    modal->expect([&](TForm *) {
        form->edtUf->SetText("MA");
        form->B_Localiza->Click();
        EXPECT_EQ(column(0), QStringList({"65900-505"}));
        // The failure stays armed: it also makes the lookup of the second Pesquisa fail, without
        // being set again.
        sim.failWith("Consulta por endereço indisponível");
        form->edtUf->SetText("TO");
        form->B_Localiza->click();  // as the user clicks: the failure goes to the global handler
        EXPECT_EQ(column(0), QStringList({"65900-505"}));
        EXPECT_TRUE(form->isVisible());
        return mrCancel;
    });
    // The error form opens while the first callback is still running, so its answer has to be
    // queued before Pesquisa starts. The text is copied out to be checked after both forms have
    // closed.
    modal->expect([&](TForm *f) {
        erro = static_cast<TF_Erro *>(f)->Memo1->Text();
        return mrOk;
    });
    EXPECT_EQ(form->Pesquisa(), -2);
    EXPECT_EQ(modal->shown, QStringList({"TF_CEP", "TF_Erro"}));
    EXPECT_TRUE(erro.contains(QStringLiteral("Consulta por endereço indisponível"))) << erro.toStdString();

    // With the list kept, OK looks the row up; a failing lookup is only the result 9.
    modal->expect([&](TForm *) { return mrOk; });
    EXPECT_EQ(form->Pesquisa(), 9);
    EXPECT_EQ(count("NOVRA_FIN.CEP"), 0);
}

}  // namespace

// Ticks in the stand-alone and trip CT-e grids: the command buttons follow the kind of the ticked
// CT-e, the one with the highest id deciding a mixed tick; an empty tick disables them, and a CT-e
// emitted outside the system keeps "Cancela".
#include "EdocFixture.h"
#include "edoc/U_eDocObservacao.h"

namespace {

class CTeMarcados : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        host("INSERT INTO NOVRA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (1, 'Própria', 0)");
        host("INSERT INTO NOVRA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (2, 'Externa', 1)");
        host("INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (70, 1)");
    }

    // A closed CT-e of trip 70, listed on both tabs; `manual` 1 is a paper freight bill.
    void cte(int id, int numero, int manual, int categoria = 1)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, FECHADO, DOCUMENTO_MANUAL, ID_CATEGORIA_CTE, "
                            "ID_CTE_VIAGEM) VALUES (%1, 1, %2, '1', 'D', 1, %3, %4, 70)")
                 .arg(id)
                 .arg(numero)
                 .arg(manual)
                 .arg(categoria));
        host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, %1)").arg(id));
    }

    TF_eDoc *aba(bool viagem)
    {
        if (viagem)
            host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 70)");
        TF_eDoc *f = workspace();
        TQuery *q = viagem ? f->Q_Viagem : f->Q_Cte;
        f->PageControl1->SetActivePage(viagem ? f->TabSheetViagem : f->TabSheetCTe);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {  // nothing ticked to start with
            q->Edit();
            q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
            q->Post();
        }
        f->btnTermoCompromisso->show();
        return f;
    }
    TcxGridDBTableView *grade(TF_eDoc *f, bool viagem) { return viagem ? f->cxGridDBTViagem : f->cxGridDBTCTeAvulso; }
    // Ticks or unticks the view row of the CT-e as a click does.
    void marca(TF_eDoc *f, bool viagem, int id_cte)
    {
        TcxGridDBTableView *v = grade(f, viagem);
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (v->ViewCellValue(r, v->ColumnIndex(QStringLiteral("ID_CTE"))).toInt() == id_cte)
                v->ToggleCheck(r, v->ColumnIndex(QStringLiteral("SEL")));
    }
    // The enabled state of the command buttons, in a fixed order.
    static QString estado(TF_eDoc *f)
    {
        QString s;
        for (TButton *b : {f->btnEnvia, f->btnResolve, f->btnCancela, f->btnImprime, f->btnPreview, f->btnReenviaEmail, f->btnExportaXml, f->btnInutiliza,
                           f->btnEncerra, f->btnDocumentos, f->btnCertificados})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

TEST_F(CTeMarcados, ButtonsFollowTheKindOfTheTickedCTeOnBothGrids)
{
    cte(1, 501, 0);
    cte(2, 400, 1);  // the paper bill has the lower number and the higher id
    for (bool viagem : {false, true}) {
        SCOPED_TRACE(viagem ? "trip grid" : "stand-alone grid");
        TF_eDoc *f = aba(viagem);
        marca(f, viagem, 1);
        EXPECT_EQ(clausula(1), 1);
        // Electronic CT-e: every button ("Certificados" is not among the ones it sets).
        EXPECT_EQ(estado(f).left(10), QStringLiteral("1111111111"));
        EXPECT_FALSE(f->btnTermoCompromisso->isHidden());

        // Mixed: the paper bill, the highest id, decides: print and preview only.
        marca(f, viagem, 2);
        EXPECT_EQ(clausula(1), 2);
        EXPECT_EQ(estado(f), QStringLiteral("00011000000"));
        EXPECT_TRUE(f->btnTermoCompromisso->isHidden());

        // Nothing ticked: nothing enabled.
        marca(f, viagem, 1);
        marca(f, viagem, 2);
        EXPECT_EQ(clausula(1), 0);
        EXPECT_EQ(estado(f).left(10), QStringLiteral("0000000000"));
        delete F_eDoc;
        F_eDoc = nullptr;
        host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE IN (1, 14)");
    }
}

TEST_F(CTeMarcados, CTeEmittedOutsideTheSystemKeepsCancela)
{
    cte(1, 501, 1, 2);
    TF_eDoc *f = aba(false);
    marca(f, false, 1);
    EXPECT_EQ(estado(f), QStringLiteral("00111000000"));
}

// "Observações" of the trip page on two ticked CT-e: the dialog shows the CT-e's own observation
// even though an outgoing note has the same id, asks the CT-e question and writes both CT-e; the
// note keeps its text. One CT-e alone is written without a question.
TEST_F(CTeMarcados, TripObservationsWriteTheTickedCTeNotANoteOfTheSameId)
{
    cte(1, 501, 0);
    cte(2, 502, 0);
    nota(1, 9001, "D");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'da nota' WHERE ID_NOTA_FISCAL = 1");
    host("UPDATE NOVRA_FIS.CTE SET OBSERVACOES_GERAIS = 'do conhecimento' WHERE ID_CTE = 1");
    TF_eDoc *f = aba(true);
    marca(f, true, 1);
    marca(f, true, 2);
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_eDocObservacao *>(form);
        EXPECT_NE(d, nullptr);
        if (!d)
            return mrCancel;
        EXPECT_EQ(f->Q_Observacoes->RecordCount(), 1);
        EXPECT_EQ(f->Q_Observacoes->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("ct"));
        EXPECT_EQ(d->DBMemo1->Text(), QStringLiteral("do conhecimento"));
        d->DBMemo1->SetText(QStringLiteral("Carga refrigerada"));
        dialogs->expect(IDYES);
        d->B_GravaClick(d->B_Grava);
        return mrNone;
    });
    f->btnObservacoesViagemClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.\rCofirma a operação?"));
    EXPECT_EQ(hostList("SELECT OBSERVACOES_GERAIS FROM NOVRA_FIS.CTE ORDER BY ID_CTE"), QStringLiteral("Carga refrigerada,Carga refrigerada"));
    EXPECT_EQ(hostScalar("SELECT OBSERVACOES_CORPO FROM NOVRA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 1").toString(), QStringLiteral("da nota"));

    marca(f, true, 2);
    dialogs->shown.clear();
    modal->expect([&](TForm *form) {
        auto *d = static_cast<TF_eDocObservacao *>(form);
        d->DBMemo1->SetText(QStringLiteral("Entregar cedo"));
        d->B_GravaClick(d->B_Grava);
        return mrNone;
    });
    f->btnObservacoesViagemClick(nullptr);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(hostList("SELECT OBSERVACOES_GERAIS FROM NOVRA_FIS.CTE ORDER BY ID_CTE"), QStringLiteral("Entregar cedo,Carga refrigerada"));
}

}  // namespace

#pragma once
// The receivable title editor opened from its list as the clerk opens it ("&Altera", "&Novo"),
// with a second species and the company's parameters, and helpers that click, type and read
// stored rows.
#include "TituloReceberFixture.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "vcl/Controls.h"

using Editor = TF_Titulo_Receber_Novo_Detalhe;

class DetalheReceber : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'TIT', 'Título')");
        host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 7, 1)");
    }

    // A click as the event dispatch runs it: a silent abort ends it quietly.
    template <class B>
    static void clica(B *b)
    {
        DispatchEvent([b] { b->Click(); });
    }
    // What a test leaves typed is dropped, so the close asks nothing.
    static TModalResult descarta(Editor *e)
    {
        if (e->isVisible() && e->MainTable && e->MainTable->Active()) {
            if (e->MainTable->State() != TDataSetState::dsBrowse)
                e->MainTable->Cancel();
            e->MainTable->CancelUpdates();
        }
        return mrCancel;
    }
    static bool editavel(QWidget *w)
    {
        auto *e = qobject_cast<QLineEdit *>(w);
        return w->isEnabled() && e && !e->isReadOnly();
    }
    void alterar(const char *valor) { host(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_TITULO = '%1'").arg(QLatin1String(valor))); }

    // Opens the list on one title and its editor through "&Altera"; the steps run on the editor.
    void altera(int chave, const std::function<void(Editor *)> &passos)
    {
        TF_Titulo_Receber_Novo *l = lista();
        l->AbreUmTitulo(0, chave);
        ASSERT_EQ(l->Q_Titulo_Receber->RecordCount(), 1);
        modal->expect([&passos](TForm *f) {
            passos(qobject_cast<Editor *>(f));
            return descarta(qobject_cast<Editor *>(f));
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(modal->pending(), 0);
    }
    // A new title through the list's "&Novo"; the steps run on the editor.
    void novo(const std::function<void(Editor *)> &passos)
    {
        TF_Titulo_Receber_Novo *l = lista();
        l->AbreUmTitulo(0, -1);
        modal->expect([&passos](TForm *f) {
            passos(qobject_cast<Editor *>(f));
            return descarta(qobject_cast<Editor *>(f));
        });
        l->B_NovoClick(l->B_Novo);
        EXPECT_EQ(modal->pending(), 0);
    }
    // Types what a manual title needs to be saved.
    static void preenche(TDataSet *q, const QDate &vencimento)
    {
        q->FieldByName("NUMERO_TITULO")->SetAsString("M-9");
        q->FieldByName("CODIGO_CLIENTE")->SetAsFloat(20);
        q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
        q->FieldByName("VALOR")->SetAsFloat(120);
        q->FieldByName("DATA_VENCIMENTO")->SetValue(QDateTime(vencimento, QTime(0, 0)));
        q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(QDateTime(vencimento, QTime(0, 0)));
    }
    static QDate diaUtil(int dias)
    {
        QDate d = QDate::currentDate().addDays(dias);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d;
    }
    QStringList linha(int chave)
    {
        QStringList out;
        for (const auto &row : host(QStringLiteral("SELECT * FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave)).result.rows)
            for (const QVariant &v : row)
                out << v.toString();
        return out;
    }
};


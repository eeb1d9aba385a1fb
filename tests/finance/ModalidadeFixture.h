/*
 * Prepares a payable title's modality rows for tests, at two levels. Modalidade works on the
 * dataset: it opens the title for editing, fills a new row and posts it against an expected
 * refusal or acceptance. Formulario goes through the modality form: it queues a handler, opens the
 * form on a new row, fills that row and passes control to the test's action. Both begin by opening
 * the title through modalidades, so the title must already be in the database. Dataset changes are
 * cached, whereas guardado reads the stored table.
 */
#pragma once
// The payable title with its modalities read, and the modality form shown on a new row of a
// paying bank and payment form, with the handler acting on it; banks of the tabs in the registry.
#include "TituloFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <functional>

// Adds banks and a supplier with full bank details to the title fixture, with helpers for filling,
// posting and reading back rows.
struct Modalidade : TituloFixture {
    void SetUp() override
    {
        TituloFixture::SetUp();
        // Runs after the base SetUp, because the last statement updates supplier 10 and would
        // change nothing if the record were not there yet. Banks 399 and 409 get no layout; 104
        // gets neither layout nor the remittance mark.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (1, 'Banco do Brasil', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (33, 'Santander', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (41, 'Banrisul', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (237, 'Bradesco', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (341, 'Itaú', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO) VALUES (399, 'HSBC', 1)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO) VALUES (409, 'Unibanco', 1)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (756, 'Sicoob', 1, 'CNAB 240')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'Caixa')",
                 "UPDATE NOVRA_MAT.FORNECEDOR SET CODIGO_BANCO = 104, CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5', CONTA_CORRENTE_FORNECEDOR = 98765, "
                 "DIGITO_CONTA_CORRENTE = '4', TIPO_PESSOA = 'J', CGC = '11222333000181' WHERE CODIGO_FORNECEDOR = 10",
             })
            host(QString::fromUtf8(sql));
    }

    // Stores a row by plain SQL, past the checks that Post makes on the dataset.
    void linha(int titulo, int id, double valor, int banco = 104, const char *forma = "01")
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, "
                            "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (:i, :t, :v, :b, :f, 'Crédito')"),
             {{"i", id}, {"t", titulo}, {"v", valor}, {"b", banco}, {"f", QString::fromLatin1(forma)}});
    }

    // The title opened for editing with its modalities read.
    TQuery *modalidades(int chave)
    {
        // The title has to be open first, since the modalities are read by its editor. The query
        // returned belongs to that editor.
        edita(chave);
        editor()->AbreModalidade();
        return editor()->Q_Titulo_Modalidade;
    }

    // Posts the row, expecting that refusal (empty: accepted); the cached change is dropped.
    void posta(TQuery *m, const QString &recusa, bool descarta = true)
    {
        SCOPED_TRACE(recusa.toStdString());
        const size_t caixas = dialogs->shown.size();
        if (recusa.isEmpty()) {
            // Accepted means no exception and also no box: a message shown while posting counts as
            // a failure.
            EXPECT_NO_THROW(m->Post());
            if (dialogs->shown.size() > caixas)
                ADD_FAILURE() << dialogs->lastText().toStdString();
        } else {
            // A refusal shows its message and then raises EAbort, so both are checked.
            EXPECT_THROW(m->Post(), EAbort);
            EXPECT_EQ(dialogs->lastText(), recusa);
        }
        if (descarta) {
            // A refused Post leaves the row being inserted or edited. It is cancelled first, and
            // then CancelUpdates drops what had been posted to the cache.
            if (m->State() != TDataSetState::dsBrowse)
                m->Cancel();
            m->CancelUpdates();
        }
    }

    // Leaves the row unposted, ready for posta.
    void novaLinha(TQuery *m, int banco, const char *forma, const QVariantMap &campos = {})
    {
        m->Insert();
        m->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(banco);
        m->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(forma));
        // QVariantMap is sorted by key, so extra fields are set in alphabetical order and not as
        // written in the test, always after the bank and payment form.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            m->FieldByName(it.key())->SetValue(it.value());
    }

    QVariant guardado(int id, const char *coluna)
    {
        // A column name cannot be a bind, so it is put into the text; the key is bound.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :i").arg(QLatin1String(coluna)),
                          {{"i", id}});
    }
};

struct Formulario : Modalidade {
    TF_Titulo_Pagar_Detalhe_Modalidade *form() { return F_Titulo_Pagar_Detalhe_Modalidade; }

    // The form shown on a new row of that bank and form, the handler acting on it.
    void novo(int chave, int banco, const char *forma, const QString &leiaute, const std::function<TModalResult(TF_Titulo_Pagar_Detalhe_Modalidade *)> &acao,
              const QVariantMap &campos = {})
    {
        TQuery *m = modalidades(chave);
        // Queued before NovoRegistro, which opens the form and so runs this handler.
        modal->expect([&](TForm *) {
            TDataSet *ds = form()->MainTable;
            ds->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(banco);
            ds->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(forma));
            for (auto it = campos.begin(); it != campos.end(); ++it)
                ds->FieldByName(it.key())->SetValue(it.value());
            form()->leiaute_pagfor = leiaute;
            // Called after the bank, payment form and layout are in place, so that what the form
            // sets up on show follows them and not an empty row.
            form()->FormShow();
            const TModalResult r = acao(form());
            // Left without saving: nothing to ask about.
            if (r == mrCancel && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
                ds->Cancel();
            return r;
        });
        form()->NovoRegistro(m);
    }

    // Gives the object names in page order, so a comparison also checks the order of the tabs.
    QStringList abasVisiveis()
    {
        QStringList out;
        for (int i = 0; i < form()->PageControl1->PageCount(); ++i)
            if (form()->PageControl1->Pages(i)->TabVisible())
                out << form()->PageControl1->Pages(i)->objectName();
        return out;
    }
};

#pragma once
// The billing clerk's steps on the demo through the workspace's own handlers: close a load list in
// its detail, bill it, send its notes from "eDoc", and the checks that the database and the
// document manager's store agree and that a note's key is valid.
#include "ChaveAcessoCasos.h"
#include "DemoEdocFixture.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "module/U_NOVRA.h"

#include <QRegularExpression>
#include <functional>

class EstradaFixture : public DemoEdocFixture {
protected:
    using Documento = ManagerEdocSimulator::Documento;

    QString textos()
    {
        QStringList t;
        for (const DialogRequest &r : dialogs->shown)
            t << r.text;
        return t.join(QStringLiteral(" || "));
    }

    TF_Faturamento *workspace()
    {
        if (!F_Faturamento)
            executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
        return f;
    }

    // Ticks these load lists alone in the workspace's grid.
    void marca(TF_Faturamento *f, std::initializer_list<int> romaneios)
    {
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        for (int romaneio : romaneios) {
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio)) << romaneio;
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
            f->Q_Romaneio->Post();
        }
    }

    QString tipo(TF_Faturamento *f, int romaneio)
    {
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        return f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio) ? f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString() : QStringLiteral("(fora)");
    }

    // Every NF-e of the company with a key against the store: the service holds each note the
    // database says it sent, in the same situation and with the same protocols, and holds no
    // note of the company's series the database does not know.
    void confereComOGerenciador(const char *passo)
    {
        SCOPED_TRACE(passo);
        const auto docs = sim->documentos(cnpj, grupo);
        const db::ExecResult notas = sql(QStringLiteral("SELECT CHAVE_ACESSO, SITUACAO, NUMERO_PROTOCOLO, PROTOCOLO_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL "
                                                        "WHERE CODIGO_EMPRESA = 1 AND CHAVE_ACESSO IS NOT NULL"));
        QStringList doBanco;
        for (const auto &n : notas.result.rows) {
            const QString chave = n[0].toString();
            const QString situacao = n[1].toString();
            if (chave.mid(6, 14) != QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))))
                continue;  // a supplier's document kept for an incoming note
            if (situacao == QLatin1String("D")) {
                EXPECT_FALSE(docs.contains(chave)) << chave.toStdString();
                continue;
            }
            doBanco << chave;
            ASSERT_TRUE(docs.contains(chave)) << chave.toStdString() << " " << situacao.toStdString();
            const Documento d = docs.value(chave);
            static const QMap<QString, QString> palavra{{"A", "AUTORIZADA"}, {"P", "RECEBIDA"}, {"C", "CANCELADA"}, {"G", "DENEGADA"}};
            EXPECT_EQ(d.situacao, palavra.value(situacao)) << chave.toStdString();
            if (situacao != QLatin1String("P")) {
                EXPECT_EQ(d.protocolo, n[2].toString()) << chave.toStdString();
            }
            if (situacao == QLatin1String("C")) {
                EXPECT_EQ(d.protocoloCancelamento, n[3].toString()) << chave.toStdString();
            }
        }
        for (const Documento &d : docs)
            if (d.chave.mid(20, 2) == QLatin1String("55")) {
                EXPECT_TRUE(doBanco.contains(d.chave)) << d.chave.toStdString();
            }
    }

    // The key of a note is valid by ValidaChaveAcesso and by the modulo-11 digit computed here.
    void confereChave(int idNota)
    {
        const auto r = sql(QStringLiteral("SELECT CHAVE_ACESSO, DATA_EMISSAO, SERIE, NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                               .arg(idNota))
                           .result.rows.at(0);
        const QString chave = r[0].toString();
        ASSERT_EQ(chave.size(), 44) << idNota;
        EXPECT_EQ(chave.mid(43).toInt(), chaves::digito(chave.left(43)));
        QString mensagem;
        EXPECT_EQ(ValidaChaveAcesso(chave, 17, cnpj, r[1].toDateTime(), 55, r[2].toInt(), r[3].toInt(), QString(), mensagem), QString());
    }

    // Closes a pending load list in "Detalhes Romaneio": each item's shipped boxes and weight, the
    // seal and the other transport fields given, and the freight at this table value when one is
    // given.
    void fecha(TF_Faturamento *f, int romaneio, const QList<std::pair<int, std::pair<double, double>>> &itens, const QString &lacre,
               double freteTabela = -1, const QVariantMap &transporte = {}, bool semLeitor = false)
    {
        f->ReabreRomaneio(0);
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio)) << romaneio;
        modal->expect([&](TForm *form) {
            auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            for (const auto &[item, qtd] : itens) {
                EXPECT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item)) << item;
                d->Q_Item_Pedido->Edit();
                d->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(qtd.first);
                d->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(qtd.second);
                try {
                    d->Q_Item_Pedido->Post();
                } catch (const std::exception &e) {
                    ADD_FAILURE() << "item " << item << ": " << e.what() << " / " << textos().toStdString();
                }
            }
            // Orders shipped without the reader: their counts and gross weights in "Pedidos Sem Leitor".
            if (semLeitor)
                for (const auto &[item, qtd] : itens) {
                    TQuery *q = d->Q_ItensSemLeitorLodrinha;
                    EXPECT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", item)) << item;
                    q->Edit();
                    q->FieldByName("QUANTIDADE_EXPEDIDA")->SetAsFloat(qtd.first);
                    q->FieldByName("PESO_BRUTO")->SetAsFloat(qtd.second);
                    try {
                        q->Post();
                    } catch (const std::exception &e) {
                        ADD_FAILURE() << "sem leitor " << item << ": " << e.what() << " / " << textos().toStdString();
                    }
                }
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("NUMERO_LACRE")->SetAsString(lacre);
            for (auto c = transporte.begin(); c != transporte.end(); ++c)
                f->Q_Romaneio->FieldByName(c.key())->SetValue(c.value());
            if (freteTabela >= 0) {
                f->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(freteTabela);
                dialogs->expect(IDYES);
                try {
                    d->b_CalcularFrete->Click();
                } catch (const EAbort &) {
                    ADD_FAILURE() << "frete: " << textos().toStdString();
                }
                dialogs->expect(IDYES);
                try {
                    d->b_FecharFrete->Click();
                } catch (const EAbort &) {
                    ADD_FAILURE() << "fechar frete: " << textos().toStdString();
                }
            }
            dialogs->expect(IDYES);
            try {
                d->btnEncerrarClick(d->btnEncerrar);
            } catch (const EAbort &) {
                ADD_FAILURE() << "encerrar: " << textos().toStdString();
            }
            if (F_Faturamento->Q_Romaneio->UpdatesPending() || DataSetModificado(F_Faturamento->Q_Romaneio))
                dialogs->expect(IDNO);
            return mrCancel;
        });
        f->cxGrid1DBTableView1->OnDblClick(f->cxGrid1DBTableView1);
        ASSERT_EQ(tipo(f, romaneio), QStringLiteral("A")) << textos().toStdString();
    }

    // Bills one load list from the workspace, past the registry check of its clients.
    void fatura(TF_Faturamento *f, int romaneio)
    {
        marca(f, {romaneio});
        modal->expect([&](TForm *form) {
            auto *c = qobject_cast<TConsultaClienteSefaz *>(form);
            EXPECT_TRUE(c) << form->metaObject()->className();
            if (c)
                c->B_Sair->Click();
            return mrNone;
        });
        dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
        try {
            f->b_faturarClick(f->b_faturar);
        } catch (const std::exception &e) {
            ADD_FAILURE() << romaneio << ": " << e.what();
        }
        EXPECT_EQ(tipo(f, romaneio), QStringLiteral("F")) << romaneio << ": " << textos().toStdString();
    }

    // The notes of these load lists, in note order.
    QList<int> notasDe(const QList<int> &romaneios)
    {
        QStringList lista;
        for (int r : romaneios)
            lista << QString::number(r);
        QList<int> notas;
        for (const auto &n : sql(QStringLiteral("SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IN (%1) ORDER BY NOTA_SAIDA")
                                     .arg(lista.join(QLatin1Char(','))))
                                .result.rows)
            notas << n[0].toInt();
        return notas;
    }

    // In "eDoc"'s list of the ticked load lists' notes, this note alone is selected.
    static void selecionaNota(TF_eDoc *e, int idNota)
    {
        TQuery *q = e->Q_Romaneio;
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == idNota ? 1 : 0);
            q->Post();
        }
    }

    // Sends the notes of the ticked load lists from "eDoc"; `depois` runs in the form after the send.
    QString envia(TF_Faturamento *f, std::initializer_list<int> romaneios, const std::function<void(TF_eDoc *)> &depois = {})
    {
        marca(f, romaneios);
        QString log;
        modal->expect([&](TForm *form) {
            auto *e = qobject_cast<TF_eDoc *>(form);
            if (!e)
                return mrCancel;
            e->btnEnviaClick(e->btnEnvia);
            log = e->RichProgresso->toPlainText();
            if (depois)
                depois(e);
            e->B_Sair->Click();
            return mrNone;
        });
        f->b_eDoc->Click();
        EXPECT_EQ(modal->shown.last(), QStringLiteral("TF_eDoc")) << modal->shown.join(" ").toStdString();
        return log;
    }
};

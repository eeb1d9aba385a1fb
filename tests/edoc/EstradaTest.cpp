// The billing clerk's road on a fresh demo database, through the forms' own handlers with no SQL
// between the steps: close load list 7005, bill 7002 and 7005, send the new notes to the
// document manager, preview their DANFE as a PDF, cancel one, void an unused range, print the
// slips to a file; after each step the database and the document manager's store agree.
#include "ChaveAcessoCasos.h"
#include "DemoEdocFixture.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada_Boleto.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "module/U_NOVRA.h"
#include "print/PrintDialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Documento = ManagerEdocSimulator::Documento;

class Estrada : public DemoEdocFixture {
protected:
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
};

TEST_F(Estrada, CloseBillSendPrintCancelAndVoid)
{
    TF_Faturamento *f = workspace();
    confereComOGerenciador("início");

    // 1. Close 7005: the boxes and weights of its items, its seal, its freight.
    f->ReabreRomaneio(0);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7005));
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        const std::pair<int, std::pair<double, double>> itens[] = {{80071, {20, 500}}, {80081, {12, 300}}, {80082, {12, 240}}};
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
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("NUMERO_LACRE")->SetAsString(QStringLiteral("LAC-004515"));
        f->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(0.12);  // Rio Tocantins' truck to Palmas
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
    ASSERT_EQ(tipo(f, 7005), QStringLiteral("A")) << textos().toStdString();

    // 2. Bill 7002 and 7005.
    for (int romaneio : {7002, 7005}) {
        marca(f, {romaneio});
        // The registry check of the clients, before the billing.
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
    const db::ExecResult novas = sql(QStringLiteral("SELECT N.ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO IN (7002, 7005) "
                                                    "ORDER BY N.NOTA_SAIDA"));
    QList<int> notas;
    for (const auto &n : novas.result.rows)
        notas << n[0].toInt();
    ASSERT_EQ(notas.size(), 4);  // one note per order
    for (int id : notas)
        confereChave(id);
    confereComOGerenciador("faturado");

    // 3. Send them from "eDoc": authorised; 4. their DANFE as a PDF; 5. cancel the first one;
    // 6. void an unused range.
    QStringList abertos;
    const auto anterior = DefineExecutorArquivo([&](const QString &verbo, const QString &arquivo) {
        abertos << verbo + QLatin1Char(' ') + arquivo;
        return true;
    });
    marca(f, {7002, 7005});
    QString log;
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        if (!e)
            return mrCancel;
        e->btnEnviaClick(e->btnEnvia);
        log = e->RichProgresso->toPlainText();
        e->Q_Romaneio->Close();
        e->Q_Romaneio->Open();
        e->b_SelecionarTodosClick(nullptr);
        e->previewFacade();
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDoc->Click();
    EXPECT_EQ(modal->shown.last(), QStringLiteral("TF_eDoc")) << modal->shown.join(" ").toStdString();
    for (int id : notas)
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), QStringLiteral("A"))
            << id << "\n" << log.toStdString() << "\n" << textos().toStdString();
    confereComOGerenciador("enviado");
    DefineExecutorArquivo(anterior);
    ASSERT_EQ(abertos.size(), 1) << textos().toStdString();
    QFile pdf(abertos[0].section(QLatin1Char(' '), 1));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << abertos[0].toStdString();
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // 5. Cancel the first note of 7002; 6. void a range past the last note.
    const int cancelada = notas.first();
    const int ultimo = valor("SELECT MAX(NUMERO_DOCUMENTO) FROM NOVRA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 1 AND SERIE = '1'").toInt();
    marca(f, {7002, 7005});
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        if (!e)
            return mrCancel;
        TQuery *q = e->Q_Romaneio;
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == cancelada ? 1 : 0);
            q->Post();
        }
        dialogs->expect(IDYES);
        modal->expect([](TForm *c) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(c);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->MemoJustificativaCancelamento->SetText(QStringLiteral("Cliente desistiu da compra antes da entrega"));
            d->SpeedButton3->Click();
            return mrNone;
        });
        e->btnCancelaClick(e->btnCancela);
        modal->expect([&](TForm *i) {
            auto *d = qobject_cast<TF_Inutilizacao_eDoc *>(i);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->DBEdit1->SetText(QStringLiteral("1"));
            d->DBEdit2->SetText(QString::number(ultimo + 10));
            d->DBEdit3->SetText(QString::number(ultimo + 15));
            d->DBEdit4->SetText(QStringLiteral("Numeração pulada por falha do sistema"));
            dialogs->expect(IDYES);  // "Deseja realmente Inutilizar essa faixa de numeração?"
            d->B_GravaClick(d->B_Grava);
            return mrCancel;
        });
        e->inutilizarFacade();
        log = e->RichProgresso->toPlainText();
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDoc->Click();
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(cancelada)).toString(), QStringLiteral("C"))
        << log.toStdString() << "\n" << textos().toStdString();
    for (int id : notas.mid(1))
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), QStringLiteral("A"));
    confereComOGerenciador("cancelado");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SERIE = '1' AND NUMERO_INICIAL = %1 AND NUMERO_FINAL = %2 "
                                   "AND NUMERO_PROTOCOLO IS NOT NULL AND CODIGO_EMPRESA = 1")
                        .arg(ultimo + 10)
                        .arg(ultimo + 15))
                  .toInt(),
              1)
        << textos().toStdString();
    // The service was asked for that range, once.
    int pedidos = 0;
    for (const auto &c : sim->chamadas())
        if (c.operation.compare(QLatin1String("inutiliza"), Qt::CaseInsensitive) == 0) {
            ++pedidos;
            EXPECT_TRUE(c.valores.contains(QStringLiteral("NFIni=%1").arg(ultimo + 10))) << c.valores.join(" / ").toStdString();
        }
    EXPECT_EQ(pedidos, 1);

    // 7. The slips of 7005's notes from its invoiced notes, printed to a file.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7005));
    TF_Nota_Faturada *n = F_Nota_Faturada;
    ASSERT_TRUE(n);
    n->FormShow();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("boletos.prn"));
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Nota_Faturada_Detalhe_Impressao *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_GT(d->Q_Nota->RecordCount(), 0);
        // The first slip number, typed twice.
        d->boleto_1->SetValue(5001);
        d->boleto_2->SetValue(5001);
        modal->expect([&](TForm *setup) {
            auto *p = qobject_cast<TPrintSetupForm *>(setup);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            p->CK_Preview->setChecked(false);
            p->CK_Arquivo->setChecked(true);
            p->E_Arquivo->setText(arquivo);
            return mrOk;
        });
        try {
            d->b_imprimeClick(d->b_imprime);
        } catch (const EAbort &) {
            ADD_FAILURE() << textos().toStdString();
        }
        return mrCancel;
    });
    n->b_imprime_boletoClick(n->b_imprime_boleto);
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString() << " / " << textos().toStdString();
    QFile prn(arquivo);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly)) << textos().toStdString();
    const QByteArray bruto = prn.readAll();
    EXPECT_TRUE(bruto.startsWith("\x1b@")) << bruto.left(40).toHex().toStdString();
    // Each note of 7005 printed its slip: its number is on the page.
    for (const auto &r : sql(QStringLiteral("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7005")).result.rows)
        EXPECT_TRUE(bruto.contains(QByteArray::number(r[0].toLongLong()))) << r[0].toString().toStdString() << "\n" << bruto.toStdString();
}

}  // namespace

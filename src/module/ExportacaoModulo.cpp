#include "module/ExportacaoModulo.h"

#include "module/U_NOVRA.h"

#include <dlfcn.h>

void *HandleProprioModulo()
{
    static void *const handle = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void *>(&HandleProprioModulo), &info) == 0 || !info.dli_fname)
            return static_cast<void *>(nullptr);
        // The library stays loaded while this code runs: RTLD_NOLOAD only hands back its handle.
        if (void *h = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD))
            return h;
        // Linked into the program itself (the test programs): the program's own handle.
        return dlopen(nullptr, RTLD_LAZY);
    }();
    return handle;
}

void *ExportacaoPropria(const QString &nome)
{
    void *handle = HandleProprioModulo();
    if (!handle || nome.isEmpty())
        return nullptr;
    return dlsym(handle, nome.toLatin1().constData());
}

const QStringList &ExportacoesImpressao()
{
    static const QStringList nomes = {
        // Masquedo continuous forms and its plants' forms.
        QStringLiteral("ex_impressao_nota_saida_masquedo"),
        QStringLiteral("ex_impressao_nota_saida_masquedo_velquira"),
        QStringLiteral("ex_impressao_nota_saida_masquedo_pescoba"),
        // Trade bills.
        QStringLiteral("ex_impressao_duplicata_hondarvo"),
        QStringLiteral("ex_impressao_duplicata_lodrinha"),
        QStringLiteral("ex_impressao_duplicata_ostravelense"),
        QStringLiteral("ex_impressao_duplicata_vescadura"),
        QStringLiteral("ex_impressao_duplicata_quorvela"),
        // Masquedo continuous forms, its plants Sorvanta and Orlandil, and Cotrivalia.
        QStringLiteral("ex_impressao_nota_saida_masquedo_continuo"),
        QStringLiteral("ex_impressao_nota_saida_sorvanta"),
        QStringLiteral("ex_impressao_nota_saida_masquedo_orlandil"),
        QStringLiteral("ex_ImpressaoNotaSaidaCotrivalia"),
        QStringLiteral("ex_impressao_nota_saida_marvesto"),
        QStringLiteral("ex_impressao_nota_saida_lodrinha"),
        QStringLiteral("ex_ImpressaoNotaSaidaLodrinhaNovo"),
        QStringLiteral("ex_impressao_nota_saida_tuvalco"),
        QStringLiteral("ex_impressao_nota_saida_tuvalconorte"),
        // The one-job outgoing-invoice forms.
        QStringLiteral("ex_impressao_nota_saida_quorvela"),
        // The outgoing-invoice forms with a job per note.
        QStringLiteral("ex_impressao_nota_saida_vantrelo"),
        // The one-job form with word-wrapped observations.
        QStringLiteral("ex_impressao_nota_saida_ostravelense"),
        // The continued forms with a job per note in the preview.
        QStringLiteral("ex_impressao_nota_saida_brascorne"),
        QStringLiteral("ex_impressao_nota_saida_dunkarvo"),
        // The forms with a job per note behind the set-up dialog and a 20-line body.
        QStringLiteral("ex_impressao_nota_saida_lintaspe"),
        QStringLiteral("ex_impressao_nota_saida_tolvemarsa"),
        QStringLiteral("ex_ImpressaoNotaSaidaPelvit"),
        // The VantreloKM form: a job per note through the queue behind its set-up dialog.
        QStringLiteral("ex_impressao_nota_saida_vantrelokm"),
        // The forms of the form's own list behind the set-up dialog: Palmegrin and Vescadura.
        QStringLiteral("ex_impressao_nota_saida_palmegrin"),
        QStringLiteral("ex_impressao_nota_saida_vescadura"),
    };
    return nomes;
}

const QStringList &ExportacoesHost()
{
    static const QStringList nomes = {
        QStringLiteral("ex_impressao_nota_saida_avulsa_servico_Fonsequis"),
        // Return invoices, called by the host's return-invoice screen.
        QStringLiteral("ex_impressao_nota_devolucao_masquedo_velquira"),
        QStringLiteral("ex_impressao_nota_devolucao_masquedo_Pecsoba"),
        QStringLiteral("ex_impressao_nota_devolucao_masquedo"),
        QStringLiteral("ex_impressao_nota_devolucao_masquedo_continuo"),
        QStringLiteral("ex_ImpressaoNotaDevolucaoCotrivalia"),
        QStringLiteral("ex_impressao_nota_devolucao_tolvemarsa"),
        QStringLiteral("ex_ImpressaoNotaDevolucaoPelvit"),
        // Stand-alone invoices: Zelmor, Tuvalco and Tuvalco Norte.
        QStringLiteral("ex_impressao_nota_avulsa_zelmor"),
        QStringLiteral("ex_impressao_nota_avulsa_tuvalco"),
        QStringLiteral("ex_impressao_nota_avulsa_tuvalconorte"),
        // Return invoices on continuation sheets.
        QStringLiteral("ex_impressao_nota_devolucao_vantrelo"),
        QStringLiteral("ex_impressao_nota_devolucao_brascorne"),
        QStringLiteral("ex_impressao_nota_devolucao_dunkarvo"),
        QStringLiteral("ex_impressao_nota_devolucao_masquedo_sorvanta"),
        QStringLiteral("ex_impressao_nota_devolucao_masquedo_orlandil"),
        // Stand-alone invoices: Masquedo and its plants.
        QStringLiteral("ex_impressao_nota_avulsa_masquedo_velquira"),
        QStringLiteral("ex_impressao_nota_avulsa_masquedo_pescoba"),
        QStringLiteral("ex_impressao_nota_avulsa_masquedo"),
        QStringLiteral("ex_impressao_nota_avulsa_masquedo_continuo"),
        QStringLiteral("ex_impressao_nota_avulsa_masquedo_sorvanta"),
        QStringLiteral("ex_impressao_nota_avulsa_masquedo_orlandil"),
        // Stand-alone invoices: Hondarvo, both Lodrinha forms and Pelustra.
        QStringLiteral("ex_impressao_nota_avulsa_hondarvo"),
        QStringLiteral("ex_impressao_nota_avulsa_lodrinha"),
        QStringLiteral("ex_ImpressaoNotaAvulsaLodrinhaNovo"),
        QStringLiteral("ex_impressao_nota_avulsa_pelustra"),
        // Return invoices: Marvesto, VantreloKM, Lodrinha, Tuvalco Norte and Quorvela.
        QStringLiteral("ex_impressao_nota_devolucao_marvesto"),
        QStringLiteral("ex_impressao_nota_devolucao_vantrelokm"),
        QStringLiteral("ex_impressao_nota_devolucao_lodrinha"),
        QStringLiteral("ex_ImpressaoNotaDevolucaoLodrinhaNovo"),
        QStringLiteral("ex_impressao_nota_devolucao_tuvalconorte"),
        QStringLiteral("ex_impressao_nota_devolucao_quorvela"),
        // Return invoice: Palmegrine.
        QStringLiteral("ex_impressao_nota_devolucao_palmegrine"),
        // Stand-alone invoices: Marvesto, Fonsequis Terpelonga and Cotrivalia.
        QStringLiteral("ex_impressao_nota_avulsa_marvesto"),
        QStringLiteral("ex_ImpressaoNotaAvulsaFonsequisTerpelonga"),
        QStringLiteral("ex_ImpressaoNotaAvulsaCotrivalia"),
        // Stand-alone invoice: Lintaspe.
        QStringLiteral("ex_impressao_nota_avulsa_lintaspe"),
        // Return invoice: Vescadura.
        QStringLiteral("ex_impressao_nota_devolucao_vescadura"),
        // Stand-alone invoices: Tolvemarsa and Pelvit.
        QStringLiteral("ex_impressao_nota_avulsa_tolvemarsa"),
        QStringLiteral("ex_ImpressaoNotaAvulsaPelvit"),
        // Stand-alone invoice: Palmegrin.
        QStringLiteral("ex_impressao_nota_avulsa_palmegrin"),
        // Stand-alone invoices: Vantrelo and VantreloKM.
        QStringLiteral("ex_impressao_nota_avulsa_vantrelo"),
        QStringLiteral("ex_impressao_nota_avulsa_vantrelokm"),
        // Stand-alone invoice: Quorvela.
        QStringLiteral("ex_impressao_nota_avulsa_quorvela"),
        // Stand-alone invoice: Vescadura, with its companies 3 and 7 on the sister firms' forms.
        QStringLiteral("ex_impressao_nota_avulsa_vescadura"),
        // Stand-alone invoices: Brascorne and Dunkarvo.
        QStringLiteral("ex_impressao_nota_avulsa_brascorne"),
        QStringLiteral("ex_impressao_nota_avulsa_dunkarvo"),
        // Stand-alone invoice: Galvestra.
        QStringLiteral("ex_impressao_nota_avulsa_galvestra"),
    };
    return nomes;
}

namespace {
void *exportacaoConfigurada(const QString &coluna)
{
    const QVariant valor = ValorConfiguracao(coluna);
    const QString nome = valor.isNull() ? QString() : valor.toString().trimmed();
    if (nome.isEmpty() || !ExportacoesImpressao().contains(nome) || !HandleProprioModulo())
        return nullptr;
    return ExportacaoPropria(nome);
}
}  // namespace

bool ExportacaoConfiguradaDisponivel(const QString &coluna) { return exportacaoConfigurada(coluna) != nullptr; }

void ChamaExportacaoConfigurada(const QString &coluna, void *argumento)
{
    void *simbolo = exportacaoConfigurada(coluna);
    if (!simbolo)
        throw ErroCarregandoDll();
    reinterpret_cast<void (*)(void *)>(simbolo)(argumento);
}

QStringList &ExportacoesImpressaoNotaEntrada()
{
    static QStringList nomes;
    return nomes;
}

void ChamaExportacaoConfigurada(const QString &coluna, void *form, void *impressora, double chave)
{
    const QVariant valor = ValorConfiguracao(coluna);
    const QString nome = valor.isNull() ? QString() : valor.toString().trimmed();
    if (nome.isEmpty() || !ExportacoesImpressaoNotaEntrada().contains(nome) || !HandleProprioModulo())
        throw ErroCarregandoDll();
    void *simbolo = ExportacaoPropria(nome);
    if (!simbolo)
        throw ErroCarregandoDll();
    reinterpret_cast<void (*)(void *, void *, double)>(simbolo)(form, impressora, chave);
}
